/*
 * Offers lives for a video or for diamonds beside a countdown. build places the labels, heart and
 * buttons, calls CalculateTime and FillHeart, and starts a timer if time is left. In tap the video
 * button only requests an ad and the page stays, while a paid refill changes the wallet and
 * removes the popup at once.
 */
#include "game/popups/pages/LifeRefillPage.h"

#include "engine/platform/SavedSettings.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/AdmobHelper.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Wallet.h"
#include "game/popups/AllAlert.h"
#include "game/popups/pages/AlertCountdown.h"

namespace {

constexpr int kRefillPrice = 100;

}  // namespace

void LifeRefillPage::build(AllAlert& alert) {
    engine::Sprite* panel = alert.Panel;
    const float halfWidth = panel->getContentSize().width / 2;
    alert.WaitMinutes = kLifeWaitMinutes;
    AddCountdownLabels(alert, "30:", {246, 433}, {288, 433});

    alert.HeartBar = engine::ProgressBar::create(engine::Sprite::create("alert_life_heart.png"));
    alert.HeartBar->setType(engine::ProgressBar::Type::Bar);
    // fills upward from the bottom
    alert.HeartBar->setBarChangeRate({0, 1});
    // The change rate of 0 in x keeps the full width, and 0 as the midpoint's y makes the bottom
    // the fixed edge.
    alert.HeartBar->setMidpoint({1, 0});
    alert.HeartBar->setPosition(263, 328);
    alert.HeartBar->setPercentage(0);
    panel->addChild(alert.HeartBar);

    alert.VideoButton = engine::Sprite::create("alert_life_button2.png");
    alert.VideoButton->setPosition(halfWidth, 158);
    panel->addChild(alert.VideoButton);
    if (TotalLife == kMaxLives) GreyButton(alert.VideoButton, "alert_life_button2_1.png");

    LifeDiamondButton = engine::Sprite::create("alert_life_button1.png");
    LifeDiamondButton->setPosition(halfWidth, 74);
    panel->addChild(LifeDiamondButton);
    // With a life missing, 99 diamonds grey the button and 100 leave it enabled; with full lives
    // it is grey whatever the balance.
    if (TotalDiamond < kRefillPrice || TotalLife == kMaxLives)
        GreyButton(LifeDiamondButton, "alert_life_button1_1.png");

    alert.CalculateTime();
    FillHeart(alert);
    // The check runs once a second, and only if the countdown has not already reached 0:00.
    if (alert.CountSec != 0 || alert.CountMin > 0) alert.schedule(&AllAlert::CheckLifeAdTime, 1.0f);
}

void LifeRefillPage::tap(AllAlert& alert, engine::Vec2 point) {
    engine::SavedSettings& settings = Settings();
    if (IsEnabledHit(alert.VideoButton, point)) {
        PressBounce(alert.VideoButton);
        PlayAlertSound("button.mp3");
        // a finished video not yet taken is not asked for twice
        if (!settings.getBoolForKey("V4VC_VideoAdd")) {
            // Both flags are written together, so an earlier request for diamonds does not stay
            // marked beside this one.
            isVideoForLife = true;
            isVideoForDiamond = false;
            AdmobHelper::loadAdcolony_Reward();
        }
        return;
    }
    if (!IsEnabledHit(LifeDiamondButton, point)) return;
    PressBounce(LifeDiamondButton);
    PlayAlertSound("button.mp3");
    // the saved balance decides: it may have changed since the page was built
    if (Wallet::Diamonds() < kRefillPrice) {
        Wallet::Reload();
        GreyButton(LifeDiamondButton, "alert_life_button1_1.png");
        return;
    }
    Wallet::AddDiamonds(-kRefillPrice);
    // Lives are set to the maximum rather than added, so the price is the same however many are
    // missing.
    Wallet::SetLives(kMaxLives);
    isLifeAdByDiamond = true;
    // not a close: AlertNo keeps 4 and the video flags their values
    alert.removeFromParent();
}
