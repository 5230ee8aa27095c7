// The effect unit's ad alternation, store links and coin purse, and its two empty stubs.

#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/platform/UrlOpener.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/leftovers/CommonEffects.h"
#include "game/promo/PromoLinks.h"

namespace {

void openLink(const char* url) {
    engine::Director::getInstance()->getUrlOpener()->openUrl(url);
}

}  // namespace

void ShowAd(bool, bool request) {
    if (request) {
        if (ShowAddWork) {
            ShowAddWork = false;
        } else {
            ShowAddWork = true;
            AdmobHelper::loadAdmob();
        }
    }
    AdmobHelper::hideAd();
}

void ShowAd(int, int) {}

void SetttingPanel(engine::Node*) {}

void Rateus() {
    // The rate-us shortcut opens this game's own store page: an empty link would open nothing.
    openLink(PromoLinks::storePage);
}

void Moarapp() {
    openLink(PromoLinks::developerPage);
}

bool CheckCoin(int price, std::string itemKey) {
    engine::SavedSettings& settings = Settings();
    if (settings.getIntegerForKey("CoinCount") < price) return false;
    settings.setBoolForKey(itemKey, true);
    settings.setIntegerForKey("CoinCount", settings.getIntegerForKey("CoinCount") - price);
    return true;
}
