// The frame's stage flow: the per-frame poll with the stage start and the continue answers, the
// clock, the end check, the judgement and the road to the end popups.

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/app/TutorialTable.h"
#include "game/goals/StageResult.h"
#include "game/popups/AlertKind.h"
#include "game/popups/AllAlert.h"
#include "game/popups/OpenPopup.h"
#include "game/restaurants/common/KitchenNodes.h"
#include "game/restaurants/common/RestaurantFrame.h"

namespace {

// A delay on the node followed by a call.
void After(engine::Node* node, float seconds, std::function<void()> call) {
    // The wait is an action of the node, so it stands still while the node's actions are paused.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                             engine::CallFunc::create(std::move(call)), nullptr));
}

}  // namespace

void RestaurantFrame::checkSchedule(float) {
    if (RingIndex == RingClosed) {
        RingIndex = 0;
        TouchStatus(true);
    }
    // the kitchen the exit panel held goes on once the panel has gone
    if (pausedForExitPanel_ && !AlertUp()) {
        pausedForExitPanel_ = false;
        engine::Director::getInstance()->getActionManager()->resumeTarget(this);
        ResumeAction();
    }

    // isLevelStart may be raised again, and the juice is then made again, but isOneTime lets the
    // clock and the arrivals start only once.
    if (isLevelStart) {
        isLevelStart = false;
        MakeJuiceAtLevelStart();
        if (!isOneTime) {
            isOneTime = true;
            if (isTimer) schedule(&RestaurantFrame::StartTimer, 1.0f);
            StartCustomers();
        }
    }

    engine::SavedSettings& settings = Settings();
    // a video counts as a continue only when the open offer asked for it; any other video is not ours
    if (isVideoForContinue && settings.getBoolForKey("V4VC_VideoAdd") && !isCoinDoubleAd &&
        ContinueOfferUp()) {
        // Both flags are cleared before the continue is granted, so one video pays once: 10
        // seconds on a timed stage, otherwise one customer. The paid answers below give 30 seconds
        // or three customers.
        isVideoForContinue = false;
        settings.setBoolForKey("V4VC_VideoAdd", false);
        removeChildByTag(AlertTag);
        if (isTimer)
            ContinueWithTime(10);
        else
            ContinueWithCustomers(1);
    }
    // an answer counts only while its offer waits for one; a flag left over from elsewhere goes
    if (isCustomerAdd_UseDiamond) {
        isCustomerAdd_UseDiamond = false;
        if (offerAwaiting_ && !isTimer) ContinueWithCustomers(3);
    }
    if (isTimeFinish) {
        isTimeFinish = false;
        if (offerAwaiting_ && isTimer) ContinueWithTime(30);
    }
    // Declining judges the stage again. With the target still missed, that leads through
    // LevelFailAction back to LevelFailCallback, which has used up its one offer and now opens the
    // end popup.
    if (isOutOfTime_Ch_Close) {
        isOutOfTime_Ch_Close = false;
        if (offerAwaiting_) {
            offerAwaiting_ = false;
            StageJudgement();
        }
    }

    // Stations are polled on both sides of RunPending, so a change made by a postponed popup or
    // note is picked up in this frame and not the next.
    PollStations();
    RunPending();
    PollStations();
}

// A waiting offer is not enough, because another popup may be on top. The node under AlertTag must
// really be an AllAlert and its number one of the two continue kinds.
bool RestaurantFrame::ContinueOfferUp() const {
    return offerAwaiting_ && AlertUp() && dynamic_cast<AllAlert*>(getChildByTag(AlertTag)) &&
           (AlertNo == static_cast<int>(AlertKind::AddCustomers) ||
            AlertNo == static_cast<int>(AlertKind::AddTime));
}

void RestaurantFrame::ContinueWithCustomers(int count) {
    offerAwaiting_ = false;
    Header.BoardBack();
    Header.ShowCounter(count);
    CustomersLeft = count;
    // Raises the count at which CheckLevelDone judges again. With 12 regular customers and 3
    // added, the first judgement came at 12 and the next comes at 15.
    AddedCustomerCount = count;
    // Must be cleared, or CheckLevelDone would return early and the extra round would never be
    // judged.
    isLevelFail = false;
    ResumeAction();
    const int n = RegularCustomers();
    // the spares come Ch_Time apart, the first at once
    std::vector<engine::FiniteTimeAction*> arrivals;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) arrivals.push_back(engine::DelayTime::create(static_cast<float>(Ch_Time)));
        arrivals.push_back(engine::CallFunc::create([this, n, i] { Customers.ExtraCharcterEntry(n + i); }));
    }
    runAction(engine::Sequence::createWithVector(arrivals));
}

void RestaurantFrame::ContinueWithTime(int seconds) {
    offerAwaiting_ = false;
    Header.BoardBack();
    // StartTimer set this when the clock ran out; left set, it would reach the end popup even
    // after the bought time was played.
    isCondition1Fail = false;
    Header.ShowCounter(seconds);
    isLevelFail = false;
    HeaderCounter = seconds;
    ResumeAction();
    // a fresh clock: exactly the seconds bought
    unschedule(&RestaurantFrame::StartTimer);
    schedule(&RestaurantFrame::StartTimer, 1.0f);
}

void RestaurantFrame::StartCustomers() {
    NormalCustomerStart();
}

// Gives 0 with no pending tutorial, 1 for one whose hint follows the walk and 2 for any other
// entry.
int RestaurantFrame::TutorialRunning() const {
    const TutorialRow* tutorial = PendingTutorial(Restaurant(), LevelNumber);
    if (!tutorial) return 0;
    return tutorial->entry == TutorialEntry::HintAfterWalk ? 1 : 2;
}

void RestaurantFrame::NormalCustomerStart() {
    std::vector<engine::FiniteTimeAction*> arrivals;
    // Customer 1 enters at once and each later one Ch_Time after the one before, so customer 3
    // comes at twice Ch_Time.
    for (int k = 1; k <= kSeats; ++k) {
        if (k > 1) arrivals.push_back(engine::DelayTime::create(static_cast<float>(Ch_Time)));
        arrivals.push_back(engine::CallFunc::create([this, k] { Customers.CharcterEntry(k); }));
    }
    runAction(engine::Sequence::createWithVector(arrivals));
}

void RestaurantFrame::CustomersAfterTutorial() {
    std::vector<engine::FiniteTimeAction*> arrivals;
    // The same spacing, but from customer 2, who enters at once; nothing here brings in customer
    // 1.
    for (int k = 2; k <= kSeats; ++k) {
        if (k > 2) arrivals.push_back(engine::DelayTime::create(static_cast<float>(Ch_Time)));
        arrivals.push_back(engine::CallFunc::create([this, k] { Customers.CharcterEntry(k); }));
    }
    runAction(engine::Sequence::createWithVector(arrivals));
}

// --- clock and judgement

void RestaurantFrame::StartTimer(float) {
    // A counter at 0 means the clock has run out, so the ticks that still come cannot judge the
    // stage twice. ContinueWithTime restarts it by setting a new count.
    if (AlertUp() || isLevelFail || HeaderCounter == 0) return;
    if (ClockStopsUnderFailNote && BlackScreen && BlackScreen->isVisible()) return;
    if (HeaderCounter > 0) HeaderCounter -= 1;
    Header.ShowCounter(HeaderCounter);
    if (HeaderCounter == 3) Header.SlideBoardDown();
    if (HeaderCounter == 0 && !isLevelFail && !isLevelDone) {
        // Set before the judgement because OpenStageEnd later hands this flag to the end popup.
        isCondition1Fail = true;
        StageJudgement();
    }
}

void RestaurantFrame::CheckLevelDone() {
    if (isLevelFail || isLevelDone || isTimer) return;
    const int n = RegularCustomers();
    engine::log("LevelDoneCount is %d", CustomersDone);
    engine::log("Level Count is %d", n);
    // judged once per round, when every customer of the round is done (an over-count still ends it)
    const int due = n + AddedCustomerCount;
    if (CustomersDone >= due && judgedFor_ != due) {
        judgedFor_ = due;
        StageJudgement();
    }
}

void RestaurantFrame::StageJudgement() {
    // On a coin stage the coin total replaces the reached value. Reaching the target exactly wins:
    // with a target of 200, 200 passes and 199 fails. DoneTargetValue keeps the judged figure for
    // the end popup.
    if (isCoinTarget) ReachedValue = TotalLocalCoin;
    DoneTargetValue = ReachedValue;
    if (ReachedValue < TargetValue) {
        engine::log("Opsss Level Fail...:(");
        LevelFailAction();
    } else {
        engine::log("Yehhhhh Level Done...:)");
        LevelDoneAction();
    }
}

void RestaurantFrame::LevelDoneAction() {
    // Set at once, not after the delay, so the clock and a broken condition can no longer fail the
    // stage in that second. Progress is also saved before the popup opens.
    isLevelDone = true;
    After(this, 1.0f, [this] { LevelDoneCallback(); });
    SaveProgress();
}

void RestaurantFrame::SaveProgress() {
    engine::SavedSettings& settings = Settings();
    // one journal append for the stage's keys: a kill keeps all of them or none
    const engine::SavedSettings::Batch batch(settings);
    const int global = ToGlobalLevel(Restaurant(), LevelNumber);
    // Only the first stage of a level opens the next one. Finishing global level 12 with
    // WhichLevel at 12 makes it 13 and lifts LevelValue13 to at least 1; replaying level 5 then
    // leaves it at 13.
    if (SubLevelNumber == 1) {
        // a replayed level never lowers or skips the open level, nor resets its stages; the last
        // level of a restaurant opens nothing (its gift box opens the next restaurant)
        const int which = settings.getIntegerForKey("WhichLevel");
        const int open =
            LevelNumber < kRestaurantLevels[Restaurant()].count ? std::max(which, global + 1) : which;
        if (open != which) settings.setIntegerForKey("WhichLevel", open);
        OpenLevelNumber = open;
        const std::string opened = Format("LevelValue%d", OpenLevelNumber);
        if (settings.getIntegerForKey(opened.c_str()) < 1) settings.setIntegerForKey(opened.c_str(), 1);
    }
    // Stars and level value only rise. Winning stage 2 with one star saved stores 2 stars and a
    // level value of at least 3; the caps are 3 and 4.
    const std::string stars = Format("LevelStarValue%d", global);
    settings.setIntegerForKey(
        stars.c_str(), std::min(3, std::max(settings.getIntegerForKey(stars.c_str()), SubLevelNumber)));
    const std::string next = Format("LevelValue%d", global);
    settings.setIntegerForKey(
        next.c_str(), std::min(4, std::max(settings.getIntegerForKey(next.c_str()), SubLevelNumber + 1)));
}

void RestaurantFrame::LevelDoneCallback() {
    // Another popup is open, so the result is parked in pending_ and RunPending calls this again
    // once that popup has gone.
    if (AlertUp()) {
        pending_ = Pending::LevelDone;
        return;
    }
    PauseAction();
    Audio()->stopEffect(static_cast<unsigned>(soundply));
    OpenStageEnd(true);
    engine::log("Level Done");
}

void RestaurantFrame::LevelFailAction() {
    isLevelFail = true;
    After(this, 1.0f, [this] { LevelFailCallback(); });
}

void RestaurantFrame::LevelFailCallback() {
    if (AlertUp()) {
        pending_ = Pending::LevelFail;
        return;
    }
    // The first failure offers a continue, and the flag then stays set, so a second failure goes
    // straight to the end popup. The looping effect is paused for the offer, since play may go on,
    // but stopped at the end.
    if (!isAddMoreCustomerOrTime) {
        isAddMoreCustomerOrTime = true;
        offerAwaiting_ = true;
        Audio()->pauseEffect(static_cast<unsigned>(soundply));
        PauseAction();
        OpenPopup(this, isTimer ? AlertKind::AddTime : AlertKind::AddCustomers);
        engine::log("Call add time or customer");
    } else {
        Audio()->stopEffect(static_cast<unsigned>(soundply));
        OpenStageEnd(false);
        engine::log("Level Fail");
    }
}

void RestaurantFrame::RunPending() {
    if (AlertUp()) return;
    // Copied and cleared before the call, because a callback that finds a popup open writes
    // pending_ again and a later clear would lose that.
    const Pending pending = pending_;
    pending_ = Pending::None;
    switch (pending) {
        case Pending::LevelDone:
            LevelDoneCallback();
            break;
        case Pending::LevelFail:
            LevelFailCallback();
            break;
        case Pending::FailPopup:
            LevelFailPopupCallback();
            break;
        case Pending::None:
            break;
    }
    // The popup check is repeated because the callback above may just have opened one; the note
    // then waits for a later frame.
    if (conditionNotePending_ && !AlertUp()) {
        conditionNotePending_ = false;
        CallConditionFail();
    }
}

// --- extra conditions

bool RestaurantFrame::StageHasCondition(LevelCondition condition) const {
    if (!Goal) return false;
    // Reads at most two conditions, matching the two fail flags that SetFailCondition can raise.
    for (int i = 0; i < Goal->conditionCount && i < 2; ++i)
        if (Goal->conditions[i] == condition) return true;
    return false;
}

void RestaurantFrame::SetFailCondition(LevelCondition broken) {
    if (!Goal) return;
    for (int i = 0; i < Goal->conditionCount && i < 2; ++i) {
        // The position in the goal picks the flag: a broken second condition sets
        // isCondition2Fail. The search stops at the first match.
        if (Goal->conditions[i] != broken) continue;
        (i == 0 ? isCondition1Fail : isCondition2Fail) = true;
        return;
    }
}

void RestaurantFrame::ConditionBroken(LevelCondition condition, const char* message) {
    if (!StageHasCondition(condition)) return;
    FailLabel->setString(message);
    // The flag is raised before the note is tried, so the failure is recorded even when
    // CallConditionFail postpones the note or returns early.
    SetFailCondition(condition);
    CallConditionFail();
}

void RestaurantFrame::CallConditionFail() {
    if (isLevelFail || isLevelDone) return;
    if (AlertUp()) {
        // shown once the popup or the exit panel has gone
        conditionNotePending_ = true;
        return;
    }
    if (BlackScreen->isVisible()) return;
    PauseAction();
    // Touches are off for the note's first 0.3 s. The call that turns them on is an action of the
    // frame, so PauseAction must leave the frame's own actions running.
    TouchStatus(false);
    After(this, 0.3f, [this] { TouchStatus(true); });
    BlackScreen->setVisible(true);
    FailNote->setVisible(true);
}

// Returns true only if the note was showing and has now been answered, which also starts the
// failure.
bool RestaurantFrame::AnswerFailNote() {
    if (!BlackScreen->isVisible()) return false;
    BlackScreen->setVisible(false);
    FailNote->setVisible(false);
    CallLevelFail();
    return true;
}

void RestaurantFrame::OpenPauseMenu() {
    PlayAlertSound("button.mp3");
    engine::Director::getInstance()->pause();
    Audio()->pauseEffect(static_cast<unsigned>(soundply));
    OpenPopup(this, AlertKind::Pause);
}

void RestaurantFrame::CallLevelFail() {
    // A broken condition skips StageJudgement and so the continue offer. DoneTargetValue is
    // therefore taken here, from the coins on a coin stage.
    isLevelFail = true;
    DoneTargetValue = isCoinTarget ? TotalLocalCoin : ReachedValue;
    After(this, 0.2f, [this] { LevelFailPopupCallback(); });
}

void RestaurantFrame::LevelFailPopupCallback() {
    if (AlertUp()) {
        pending_ = Pending::FailPopup;
        return;
    }
    Audio()->stopEffect(static_cast<unsigned>(soundply));
    OpenStageEnd(false);
}

void RestaurantFrame::OpenStageEnd(bool won) {
    // Passes on DoneTargetValue as it was last stored, so StageJudgement or CallLevelFail must
    // have run first.
    OpenStageEndPopup(this, {won, DoneTargetValue, TotalLocalCoin, isCondition1Fail, isCondition2Fail});
}
