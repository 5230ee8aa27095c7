/*
 * Draws a random prize while the page is built, shows its amount above a single button, and pays
 * it when a particle flight lands. The flag isAdForCoin chooses the currency during build and is
 * read again after the tap, so the two readings have to agree. A tap saves the cool-down moment
 * first and then starts the flight, whose action sequence writes the amount to CoinAddNo or
 * DiamonAddNo. The panel's departure is started right behind the flight, without waiting for the
 * landing.
 */
#include "game/popups/pages/RewardCollectPage.h"

#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/SavedMoment.h"
#include "game/app/ScreenKit.h"
#include "game/popups/AllAlert.h"
#include "game/popups/pages/AlertCountdown.h"
#include "game/popups/pages/PanelExit.h"

namespace {

// Both counts are also the highest index used in the prize arrays, which have one place more;
// raising a count needs a larger array.
constexpr int kCoinRewardCount = 20;     // 20 to 39 coins
constexpr int kDiamondRewardCount = 13;  // 3 to 15 diamonds
constexpr int kConfirmUsed = 10;
constexpr int kFlyInZOrder = 50;

}  // namespace

void RewardCollectPage::build(AllAlert& alert) {
    // Place 0 stays unused: coin places 1 to 20 hold 20 to 39, diamond places 1 to 13 hold 3 to
    // 15.
    for (int i = 1; i <= kCoinRewardCount; ++i)
        CoinRewards[i] = 19 + i;
    for (int j = 1; j <= kDiamondRewardCount; ++j)
        DiamondRewards[j] = 2 + j;
    engine::Random* random = engine::Director::getInstance()->getRandom();
    // The unsigned cast keeps a negative rand() from giving a negative index. A value of 45 gives
    // 45 % 20 + 1 = 6, which is 25 coins.
    const int coinIndex = static_cast<int>(static_cast<unsigned>(random->rand()) % kCoinRewardCount) + 1;
    const int diamondIndex =
        static_cast<int>(static_cast<unsigned>(random->rand()) % kDiamondRewardCount) + 1;
    if (isAdForCoin) {
        RewardAmount = CoinRewards[coinIndex];
        alert.Panel->setTexture("alert_reward_coin.png");
    } else {
        RewardAmount = DiamondRewards[diamondIndex];
    }

    ConfirmButton = engine::Sprite::create("alert_reward_coin_button.png");
    ConfirmButton->setPosition(alert.Panel->getContentSize().width / 2, 78);
    alert.Panel->addChild(ConfirmButton);

    char text[16];
    std::snprintf(text, sizeof text, "X%d", RewardAmount);
    RewardLabel = engine::Label::createWithTTF(text, kGameFont, 30);
    RewardLabel->setPosition(189, 157);
    RewardLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    RewardLabel->enableOutline(engine::Color4B(18, 60, 103, 255), 2);
    alert.Panel->addChild(RewardLabel);
}

void RewardCollectPage::tap(AllAlert& alert, engine::Vec2 point) {
    // The tag outlasts the bounce, so a second tap during the flight cannot restart the cool-down
    // or pay twice.
    if (!IsIdleHit(ConfirmButton, point) || ConfirmButton->getTag() == kConfirmUsed) return;
    ConfirmButton->setTag(kConfirmUsed);
    // Reset before flyIn, which raises it to 1 on the upgrade screen.
    Delay_Value = 0;
    PressBounce(ConfirmButton);
    PlayAlertSound("button.mp3");
    // the cool-down starts now
    StoreMoment(kVideoClock);
    const engine::Clock::LocalTime now = engine::Director::getInstance()->getClock()->localTime();
    engine::log("store  ok hour  is %d", now.hour);
    engine::log("store ok min  is %d", now.minute);
    flyIn(alert);
}

void RewardCollectPage::flyIn(AllAlert& alert) {
    engine::Vec2 target = isAdForCoin ? engine::Vec2(450, 710) : engine::Vec2(550, 710);
    if (isUpgrageScreen) {
        target = {600, 760};
        Delay_Value = 1;
    }
    target = {target.x * alert.scaleX, target.y * alert.scaleY};

    engine::ParticleEffect* coins = engine::ParticleEffect::create("CoinMoveParticle.plist");
    coins->setPosition(512 * alert.scaleX, 384 * alert.scaleY);
    coins->setScaleY(-1);
    // the credit rides on the flight: the effect must outlive it whatever its own duration
    coins->setAutoRemoveOnFinish(false);
    alert.addChild(coins, kFlyInZOrder);
    if (!isAdForCoin) coins->setTexture("diamond_particle.png");
    // Copied into the callback, so the payment does not read this page when the flight lands a
    // second later.
    const int amount = RewardAmount;
    AllAlert* popup = &alert;
    coins->runAction(engine::Sequence::create(
        engine::MoveTo::create(1.0f, target), engine::Hide::create(), engine::CallFunc::create([amount] {
            if (isAdForCoin)
                CoinAddNo = amount;
            else
                DiamonAddNo = amount;
        }),
        engine::CallFunc::create([popup] { popup->DelaySound(1); }), engine::RemoveSelf::create(), nullptr));
    LeaveByPanel(alert, 2.0f);
}
