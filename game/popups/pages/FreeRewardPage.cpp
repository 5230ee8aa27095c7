/*
 * Offers one rewarded video behind a countdown: build sets up the wait and the button, and tap
 * requests the video once the button is enabled.
 */
#include "game/popups/pages/FreeRewardPage.h"

#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/popups/AllAlert.h"
#include "game/popups/pages/AlertCountdown.h"
#include "game/popups/pages/RewardVideoButtons.h"

void FreeRewardPage::build(AllAlert& alert) {
    alert.WaitMinutes = kVideoWaitMinutes;
    AddCountdownLabels(alert, "00:", {225, 372}, {267, 372});
    alert.VideoButton = engine::Sprite::create("alert_reward_button.png");
    alert.VideoButton->setPosition(alert.Panel->getContentSize().width / 2, 76);
    alert.Panel->addChild(alert.VideoButton);
    // The button starts at opacity 254, which IsEnabledHit refuses, so taps do nothing until it is
    // back at 255.
    GreyButton(alert.VideoButton, "alert_reward_button1.png");
    RunVideoCooldownGate(alert);
}

void FreeRewardPage::tap(AllAlert& alert, engine::Vec2 point) {
    if (!IsEnabledHit(alert.VideoButton, point)) return;
    // this offer's video pays diamonds, whatever an earlier choice asked for
    isAdForCoin = false;
    RequestRewardVideo(alert.VideoButton);
}
