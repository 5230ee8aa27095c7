/*
 * Offers two reward videos that share one countdown and one cooldown. build creates both buttons
 * grey and then hands over to RunVideoCooldownGate, which needs them to exist. tap records in
 * isAdForCoin which button was pressed before it requests the video.
 */
#include "game/popups/pages/RewardChoicePage.h"

#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/popups/AllAlert.h"
#include "game/popups/pages/AlertCountdown.h"
#include "game/popups/pages/RewardVideoButtons.h"

void RewardChoicePage::build(AllAlert& alert) {
    alert.WaitMinutes = kVideoWaitMinutes;
    AddCountdownLabels(alert, "00:", {295, 372}, {337, 372});
    alert.VideoButton = engine::Sprite::create("alert_reward1_button.png");
    alert.VideoButton->setPosition(164, 83);
    alert.Panel->addChild(alert.VideoButton);
    alert.CoinVideoButton = engine::Sprite::create("alert_reward1_button.png");
    alert.CoinVideoButton->setPosition(442, 83);
    alert.Panel->addChild(alert.CoinVideoButton);
    GreyButton(alert.VideoButton, "alert_reward1_button1.png");
    GreyButton(alert.CoinVideoButton, "alert_reward1_button1.png");
    RunVideoCooldownGate(alert);
}

void RewardChoicePage::tap(AllAlert& alert, engine::Vec2 point) {
    if (IsEnabledHit(alert.VideoButton, point)) {
        // Written on both paths, so a choice left from an earlier tap cannot carry over to this
        // request.
        isAdForCoin = false;
        RequestRewardVideo(alert.VideoButton);
    } else if (IsEnabledHit(alert.CoinVideoButton, point)) {
        isAdForCoin = true;
        RequestRewardVideo(alert.CoinVideoButton);
    }
}
