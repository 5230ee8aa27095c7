/*
 * Answers a tap with bounce and sound, then loads a video if the saved V4VC_VideoAdd flag is
 * clear.
 */
#include "game/popups/pages/RewardVideoButtons.h"

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"

void RequestRewardVideo(engine::Sprite* button) {
    PressBounce(button);
    PlayAlertSound("button.mp3");
    if (Settings().getBoolForKey("V4VC_VideoAdd")) return;
    // Written as a pair before loading, so neither flag keeps an earlier request's value.
    isVideoForDiamond = true;
    isVideoForLife = false;
    AdmobHelper::loadAdcolony_Reward();
}
