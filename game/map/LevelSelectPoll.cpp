// The map's per-frame poll: the hand-over flags that popups, restaurants and the host leave for it,
// taken in priority order, and the reward fly-in after a won stage.

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"
#include "game/app/TaskNotices.h"
#include "game/app/Text.h"
#include "game/app/Wallet.h"
#include "game/map/LevelSelect.h"
#include "game/map/MapTables.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"

using namespace levelmap;

namespace {

constexpr int kFlyInZOrder = 50;

}  // namespace

void LevelSelect::checkSchedule(float) {
    engine::SavedSettings& settings = Settings();

    if (RingIndex == RingClosed) {
        RingIndex = 0;
        TouchStatus(true);
    }

    if (settings.getIntegerForKey("isToadayBonus") == 0 && !IsPopupOpen(this)) {
        settings.setBoolForKey("isToadayBonus", true);
        storeBonusDate();
        OpenPopup(this, AlertKind::DailyBonus);
        return;
    }

    // a booster tapped on the level-start page with none owned: that page has gone, the shop comes
    if (isAddPurchaseAlert && !IsPopupOpen(this)) {
        isAddPurchaseAlert = false;
        OpenPopup(this, AlertKind::Shop);
    }

    if (isBoosterPurchase) {
        isBoosterPurchase = false;
        refreshDiamondLabel();
    }

    if (isLifeAdByDiamond) {
        isLifeAdByDiamond = false;
        refreshDiamondLabel();
        refreshLifeLabel();
        addHeaderSparkle();
    }

    // The lives popup waits for a free slot like every other popup: a frame never opens two.
    if (isOpenLifeAlert && !IsPopupOpen(this)) {
        isOpenLifeAlert = false;
        OpenPopup(this, AlertKind::LifeRefill);
        return;
    }

    if (CoinAddNo > 0) {
        Wallet::AddCoins(CoinAddNo);
        CoinLabel->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     engine::CallFunc::create([this] { refreshCoinLabel(); }), nullptr));
        CoinAddNo = 0;
    }

    if (DiamonAddNo > 0 && !isVideoForLife) {
        Wallet::AddDiamonds(DiamonAddNo);
        DiamondLabel->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(Delay_Value)), engine::CallFunc::create([this] {
                refreshDiamondLabel();
                engine::ParticleEffect* sparkle = engine::ParticleEffect::create("finish1.plist");
                const engine::Size size = DiamondLabel->getContentSize();
                sparkle->setPosition(size.width / 2, size.height / 2);
                DiamondLabel->addChild(sparkle);
            }),
            nullptr));
        DiamonAddNo = 0;
    }

    bool rewardOpened = false;
    if (isVideoForDiamond && settings.getBoolForKey("V4VC_VideoAdd")) {
        isVideoForDiamond = false;
        settings.setBoolForKey("V4VC_VideoAdd", false);
        if (!settings.getBoolForKey("DisplayAdTime")) {
            settings.setBoolForKey("DisplayAdTime", true);
        } else {
            settings.setBoolForKey("ShowVideoForDiamond", false);
        }
        removeChildByTag(AlertTag);
        rewardOpened = OpenPopup(this, AlertKind::RewardCollect);
    }

    if (isVideoForLife && settings.getBoolForKey("V4VC_VideoAdd") &&
        AlertNo != static_cast<int>(AlertKind::DailyBonus)) {
        isVideoForLife = false;
        settings.setBoolForKey("V4VC_VideoAdd", false);
        LifeAddAction();
    }

    if (AlertNo != static_cast<int>(AlertKind::LifeRefill)) CalculateTime();

    // One task notice a frame, the lowest task first; the watch reads the task keys only when the
    // store has changed since it last found none due.
    if (!IsPopupOpen(this)) {
        if (const int task = TasksDue.lowest(settings)) {
            settings.setBoolForKey(Format("Alert_Open%d", task), true);
            OpenPopup(this, AlertKind::AchievementDone);
            return;
        }
    }

    // The reward page just opened keeps its frame; the task list follows on the next.
    if (isTaskDoneAlert && !rewardOpened) {
        isTaskDoneAlert = false;
        removeChildByTag(AlertTag);
        OpenPopup(this, AlertKind::Achievements);
    }

    // The all-levels-done page that a notice kept back after the last win.
    if (!isAllLevelAlertShown && settings.getBoolForKey("isAllLevelShow") && !IsPopupOpen(this)) {
        isAllLevelAlertShown = OpenPopup(this, AlertKind::AllLevelsDone);
        return;
    }

    if (isLevelDone && !IsPopupOpen(this)) {
        startWinSequence();
        return;
    }

    if (isFindNewJob && !IsPopupOpen(this)) {
        isFindNewJob = false;
        // Nothing left to play up to the highest open level: offer nothing rather than the stage
        // that was just finished.
        const int g = findUnfinishedLevel(1);
        if (g == 0) return;
        selectUnfinishedLevel(g);
        openLevelStart();
    }
}

void LevelSelect::startWinSequence() {
    TouchStatus(false);
    isLevelDone = false;

    for (int i = 0; i < 2; ++i) {
        engine::ParticleEffect* flight = engine::ParticleEffect::create("CoinMoveParticle.plist");
        flight->setPosition(512 * scaleX, 20 * scaleY);
        flight->setScaleY(-1);
        addChild(flight, kFlyInZOrder);
        if (i == 1) flight->setTexture("diamond_particle.png");
        const float toX = i == 0 ? 450 : 606;
        flight->runAction(
            engine::Sequence::create(engine::MoveTo::create(1.0f, engine::Vec2(toX * scaleX, 700 * scaleY)),
                                     engine::Hide::create(), nullptr));
    }

    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { creditStageReward(); }),
                                       engine::CallFunc::create([this] { DelaySound(1); }), nullptr));
    runAction(engine::Sequence::create(engine::DelayTime::create(1.2f),
                                       engine::CallFunc::create([this] { offerNextLevel(); }), nullptr));
}

void LevelSelect::creditStageReward() {
    Wallet::AddCoins(TotalLocalCoin);
    refreshCoinLabel();
    const int diamonds = SubLevelNumber >= 1 && SubLevelNumber <= 3 ? StageDiamondReward[SubLevelNumber] : 0;
    Wallet::AddDiamonds(diamonds);
    refreshDiamondLabel();
}

void LevelSelect::offerNextLevel() {
    engine::SavedSettings& settings = Settings();
    if (settings.getBoolForKey("isAllLevelDone")) {
        if (!isAllLevelAlertShown) {
            settings.setBoolForKey("isAllLevelShow", true);
            // a task notice standing now keeps the page back: the poll opens it once the notice closes
            isAllLevelAlertShown = OpenPopup(this, AlertKind::AllLevelsDone);
        }
        return;
    }
    // At a restaurant's last level, its end check decides what comes next.
    const int whichLevel = SavedProgress("WhichLevel");
    if (whichLevel == kRestaurantLevels[1].last()) return CheckLevel1Done();
    if (whichLevel == kRestaurantLevels[2].last()) return CheckLevel2Done();
    if (whichLevel == kRestaurantLevels[3].last()) return CheckLevel3Done();
    if (whichLevel == kRestaurantLevels[4].last()) return CheckLevel4Done();
    if (whichLevel == kRestaurantLevels[5].last()) return CheckLevel5Done();
    selectLevel(SavedProgress("WhichLevel"));
    OpenLevelPlayAlert();
}
