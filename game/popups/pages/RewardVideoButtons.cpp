#include "game/popups/pages/RewardVideoButtons.h"

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/popups/AlertButtons.h"

bool IsVideoButtonHit(const engine::Sprite* button, engine::Vec2 point) {
    return IsIdleHit(button, point) && button->getOpacity() == 255;
}

void DisableVideoButton(engine::Sprite* button, const char* picture) {
    button->setTexture(picture);
    button->setOpacity(254);
}

void RequestRewardVideo(engine::Sprite* button) {
    PressBounce(button);
    PlayAlertSound("button.mp3");
    if (Settings().getBoolForKey("V4VC_VideoAdd")) return;
    isVideoForDiamond = true;
    isVideoForLife = false;
    AdmobHelper::loadAdcolony_Reward();
}
