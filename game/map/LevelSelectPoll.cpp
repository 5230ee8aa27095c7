// The map's per-frame poll: the hand-over flags that popups, restaurants and the host leave for it,
// taken in priority order, and the reward fly-in after a won stage.

#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/map/LevelSelect.h"
#include "game/map/MapTables.h"
#include "game/popups/AlertKind.h"

using namespace levelmap;

namespace {

constexpr int kFlyInZOrder = 50;

// The saved keys of a task's state, made once: the poll reads them every frame.
struct TaskKeys {
    std::string done, alerted;
};
const TaskKeys& taskKeys(int task) {
    static const std::vector<TaskKeys> keys = [] {
        std::vector<TaskKeys> all(kTaskCount + 1);
        for (int t = 1; t <= kTaskCount; ++t)
            all[t] = {Format("isTaskDone%d", t), Format("Alert_Open%d", t)};
        return all;
    }();
    return keys[task];
}

}  // namespace

void LevelSelect::checkSchedule(float) {
    engine::SavedSettings& settings = Settings();

    if (RingIndex == kRingClosed) {
        RingIndex = 0;
        TouchStatus(true);
    }

    if (settings.getIntegerForKey("isToadayBonus") == 0 && !isPopupOpen()) {
        settings.setBoolForKey("isToadayBonus", true);
        settings.setIntegerForKey("StoreDate", engine::Director::getInstance()->getClock()->localTime().day);
        openPopup(AlertKind::DailyBonus);
        return;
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
    if (isOpenLifeAlert && !isPopupOpen()) {
        isOpenLifeAlert = false;
        openPopup(AlertKind::LifeRefill);
        return;
    }

    if (CoinAddNo > 0) {
        settings.setIntegerForKey("TotalCoin", settings.getIntegerForKey("TotalCoin") + CoinAddNo);
        TotalCoin = settings.getIntegerForKey("TotalCoin");
        CoinLabel->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     engine::CallFunc::create([this] { refreshCoinLabel(); }), nullptr));
        CoinAddNo = 0;
    }

    if (DiamonAddNo > 0 && !isVideoForLife) {
        settings.setIntegerForKey("TotalDiamond", settings.getIntegerForKey("TotalDiamond") + DiamonAddNo);
        TotalDiamond = settings.getIntegerForKey("TotalDiamond");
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
        rewardOpened = openPopup(AlertKind::RewardCollect);
    }

    if (isVideoForLife && settings.getBoolForKey("V4VC_VideoAdd") &&
        AlertNo != static_cast<int>(AlertKind::DailyBonus)) {
        isVideoForLife = false;
        settings.setBoolForKey("V4VC_VideoAdd", false);
        LifeAddAction();
    }

    if (AlertNo != static_cast<int>(AlertKind::LifeRefill)) CalculateTime();

    for (int task = 1; task <= kTaskCount; ++task) {
        const TaskKeys& keys = taskKeys(task);
        if (settings.getBoolForKey(keys.done) && !settings.getBoolForKey(keys.alerted) && !isPopupOpen()) {
            settings.setBoolForKey(keys.alerted, true);
            openPopup(AlertKind::AchievementDone);
            return;
        }
    }

    // The reward page just opened keeps its frame; the task list follows on the next.
    if (isTaskDoneAlert && !rewardOpened) {
        isTaskDoneAlert = false;
        removeChildByTag(AlertTag);
        openPopup(AlertKind::Achievements);
    }

    if (isLevelDone && !isPopupOpen()) {
        startWinSequence();
        return;
    }

    if (isFindNewJob && !isPopupOpen()) {
        isFindNewJob = false;
        // Nothing left to play up to the highest open level: offer nothing rather than the stage
        // that was just finished.
        const int g = findUnfinishedLevel(1);
        if (g == 0) return;
        selectLevel(g);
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
    engine::SavedSettings& settings = Settings();
    settings.setIntegerForKey("TotalCoin", settings.getIntegerForKey("TotalCoin") + TotalLocalCoin);
    TotalCoin = settings.getIntegerForKey("TotalCoin");
    refreshCoinLabel();
    const int diamonds = SubLevelNumber >= 1 && SubLevelNumber <= 3 ? StageDiamondReward[SubLevelNumber] : 0;
    settings.setIntegerForKey("TotalDiamond", settings.getIntegerForKey("TotalDiamond") + diamonds);
    TotalDiamond = settings.getIntegerForKey("TotalDiamond");
    refreshDiamondLabel();
}

void LevelSelect::offerNextLevel() {
    engine::SavedSettings& settings = Settings();
    if (settings.getBoolForKey("isAllLevelDone")) {
        if (!isAllLevelAlertShown) {
            settings.setBoolForKey("isAllLevelShow", true);
            isAllLevelAlertShown = true;
            openPopup(AlertKind::AllLevelsDone);
        }
        return;
    }
    switch (settings.getIntegerForKey("WhichLevel")) {
        case 25:
            CheckLevel1Done();
            return;
        case 50:
            CheckLevel2Done();
            return;
        case 75:
            CheckLevel3Done();
            return;
        case 110:
            CheckLevel4Done();
            return;
        case 145:
            CheckLevel5Done();
            return;
        default:
            break;
    }
    selectLevel(settings.getIntegerForKey("WhichLevel"));
    OpenLevelPlayAlert();
}
