/*
 * Checks the account flag, the connection and the load flag, in that order, to choose between the
 * promo list and the developer page.
 */
#include "game/leftovers/MoreGamesButton.h"

#include "engine/scene/Node.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/promo/PromoLinks.h"
#include "game/promo/PromoModes.h"
#include "game/promo/RingAlert_MoreGame.h"

bool OpenMoreGamesFrom(engine::Node* owner) {
    if (isPlayGoogleAccountIndex != 1) {
        AdmobHelper::showMoreApps(PromoLinks::developerPage);
        return false;
    }
    if (!AdmobHelper::isInternetConnected()) return false;
    if (!isLoadMoreGames) {
        AdmobHelper::showMoreApps(PromoLinks::developerPage);
        return false;
    }
    // The mode is set before create so that it is already in place while the list is being built.
    AlertIndex_MoreGame = MoreGamesActive;
    RingAlert_MoreGame* list = RingAlert_MoreGame::create();
    if (!list) return false;
    owner->addChild(list, RingAlertZOrder, MoreGamesTag);
    return true;
}
