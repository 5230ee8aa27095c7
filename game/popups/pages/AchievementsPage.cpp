/*
 * Builds the scrolling task list and pays out its claims. GetValue turns the saved counters,
 * kitchen levels and claim counts into arrays indexed by task from 1, and build runs it first
 * because the rows are drawn from those arrays. A tap goes to onTask, which saves the claim, pays
 * the diamonds and starts the flight, then puts the next stage into the arrays while the labels
 * still show the old one. RefreshTaskRow copies the arrays to the row a moment later, finding it
 * through CurrentTask. A running action on the popup's DimLayer is the lock that refuses claims.
 */
#include "game/popups/pages/AchievementsPage.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameConstants.h"
#include "game/app/GameState.h"
#include "game/app/SavedValues.h"
#include "game/app/ScreenKit.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"
#include "game/app/Wallet.h"
#include "game/popups/AllAlert.h"

namespace {

constexpr float kListHeight = 9447;
constexpr engine::Vec2 kFirstRow = {335, 9380};
// Row n stands at 9380 - 140 * (n - 1), so task 1 is at 9380 and task 67 at 140, just above the
// bottom of the list. A change to the step or the number of tasks needs a new kListHeight and new
// scroll stops.
constexpr float kRowStep = 140;
constexpr engine::Vec2 kSlash = {275, 32};
constexpr engine::Vec2 kCaption = {92, 72};
constexpr float kCaptionWidth = 160;

// Where the list scrolls for a task, in percent of its range (0 top, 100 bottom); tasks 1 to 3
// are on the first screen and do not scroll.
struct ScrollStop {
    int firstTask, lastTask;
    float percent;
};
// tasks, percent
// clang-format off
constexpr ScrollStop kScrollStops[] = {
    {4, 6, 4.315424f},
    {7, 9, 9.263635f},
    {10, 12, 13.834876f},
    {13, 15, 18.543291f},
    {16, 18, 23.204655f},
    {19, 21, 27.9029f},
    {22, 24, 32.61547f},
    {25, 27, 37.258743f},
    {28, 30, 41.919785f},
    {31, 33, 46.599113f},
    {34, 36, 51.272392f},
    {37, 39, 55.990654f},
    {40, 42, 60.61721f},
    {43, 45, 65.32605f},
    {46, 48, 69.99957f},
    {49, 51, 74.633f},
    {52, 54, 79.34901f},
    {55, 57, 84.04672f},
    {58, 60, 88.65295f},
    {61, 63, 93.38502f},
    {64, 66, 98.007484f},
    {67, 67, 99.143585f},
};
// clang-format on

// diamonds of stage 1, 2, 3 of a count task
constexpr int kStagePrice[4] = {0, 2, 4, 6};
// Reward of the tasks that are not count tasks. GetValue gives it to every task first, and a count
// task with a stage left then replaces it from kStagePrice.
constexpr int kUpgradePrice = 6;

// 1..4: the digit tables hold four lengths; a longer number stands where a four-digit one would
int DigitCount(int value) {
    return std::clamp(static_cast<int>(Format("%d", value).size()), 1, 4);
}

// Claims made, as far as the task allows them.
int SavedClaims(int n) {
    // n indexes ClaimCount, so it must be a valid task number. With ClaimCount 3, a stored 5 reads
    // as 3 and a stored -1 as 0, which keeps the stage arithmetic inside kStagePrice.
    return std::clamp(SavedProgress(Format("TaskClaimCount%d", n)), 0, ClaimCount[n]);
}

engine::Label* RowLabel(const std::string& text, float size, engine::Color4B color) {
    auto* label = engine::Label::createWithTTF(text, kGameFont, size);
    label->setTextColor(color);
    return label;
}

// A count task's value and bar in stage s, with whether the stage is reached.
struct StageProgress {
    int value;
    float percent;
    bool reached;
};
StageProgress ProgressIn(const TaskRow& task, int stage, int counter) {
    // The counter runs on across stages, so each stage subtracts its own offset. With an offset of
    // 10 and a goal of 20, a counter of 15 shows 5 of 20 and 25 percent.
    const int goal = task.goal(stage);
    // a counter below the stage's start (an edited store) shows no progress rather than less
    const int v = std::max(0, counter - task.offset(stage));
    // Integer division rounds the percentage down: 7 of 30 gives 23, so the bar reaches 100 only
    // through the return below. A goal of 0 never gets to the division, since v is at least 0.
    if (v < goal) return {v, static_cast<float>((100 * v) / goal), false};
    return {goal, 100, true};
}

}  // namespace

void AchievementsPage::GetValue() {
    // The first pass loads what is saved, the second derives value, percentage, price and
    // claimability from it.
    for (int n = 1; n <= kTaskCount; ++n) {
        const TaskRow& task = FindTask(n);
        TaskClaimable[n] = false;
        TaskPrice[n] = kUpgradePrice;
        TaskClaims[n] = SavedClaims(n);
        // A task with all its claims made has three stars however many claims ClaimCount allows; a
        // count task on its way has one star for each claim.
        if (TaskClaims[n] == ClaimCount[n])
            TaskStars[n] = 3;
        else if (task.rule == TaskRule::Count)
            TaskStars[n] = TaskClaims[n];
        // TaskCounter holds a running count for count tasks but a kitchen level for the others, so
        // it can be read only together with the task's rule.
        TaskCounter[n] = task.rule == TaskRule::Count ? SavedCounter(task.key) : SavedKitchenLevel(task.key);
    }

    for (int n = 1; n <= kTaskCount; ++n) {
        const TaskRow& task = FindTask(n);
        const int level = TaskCounter[n];
        if (task.rule != TaskRule::Count) {
            // the first level of the item's range shows 0 of 2, its top 2 of 2
            int value = -1;
            // Level 3 of a PlateOrFryer task gives 1, which is 50 percent. A level outside the
            // range leaves -1, and the row then keeps the value and percentage it already had, 0
            // on a fresh page. The Item rule clamps instead: level 0 gives 0 and level 5 gives 2.
            if (task.rule == TaskRule::PlateOrFryer && level >= 2 && level <= 4) value = level - 2;
            if (task.rule == TaskRule::SandwichPlateOrFryer && level >= 1 && level <= 3) value = level - 1;
            if (task.rule == TaskRule::Item) value = std::clamp(level - 1, 0, 2);
            if (value < 0) continue;
            TaskValue[n] = value;
            TaskPercent[n] = value * 50.0f;
            // The top level stays reached after the claim, so the star check is what stops a
            // second reward.
            if (value == 2 && TaskStars[n] != 3) TaskClaimable[n] = true;
            continue;
        }
        const int claims = TaskClaims[n];
        // With the third claim made there is no further stage; the row stays at the last goal,
        // full and not claimable.
        if (claims >= 3) {
            TaskValue[n] = RunningTaskNo[n] = task.goal(3);
            TaskPercent[n] = 100;
            continue;
        }
        // Claims count finished stages, so the running one is the next: one claim made means stage
        // 2, paid with kStagePrice[2], 4 diamonds.
        const int stage = claims + 1;
        TaskPrice[n] = kStagePrice[stage];
        RunningTaskNo[n] = task.goal(stage);
        const StageProgress p = ProgressIn(task, stage, TaskCounter[n]);
        TaskValue[n] = p.value;
        TaskPercent[n] = p.percent;
        TaskClaimable[n] = p.reached;
    }
}

void AchievementsPage::build(AllAlert& alert) {
    alert_ = &alert;
    engine::Sprite* panel = alert.Panel;
    const engine::Size panelSize = panel->getContentSize();

    GetValue();

    TaskList = engine::ScrollView::create(engine::Size(panelSize.width, panelSize.height - 110));
    TaskList->setDirection(engine::ScrollView::Direction::Vertical);
    TaskList->setPosition(0, 50);
    TaskList->setTouchEnabled(true);
    panel->addChild(TaskList, 15);
    TaskList->setScrollBarEnabled(false);
    TaskList->setContentSize(engine::Size(panelSize.width, kListHeight));

    // ScrollPositionGetNo names the task to show, and 0 means none. SetScrollAtClaimPoint needs
    // the content size set above, and its one-second scroll takes as long as the delay put on
    // DimLayer.
    if (ScrollPositionGetNo >= 1) {
        // no claim while the list is still scrolling to the announced task
        alert.DimLayer->runAction(engine::DelayTime::create(1.0f));
        SetScrollAtClaimPoint();
        // Cleared after use, otherwise the next time the list is built it would scroll to the same
        // task again.
        ScrollPositionGetNo = 0;
    }

    const engine::Color4B white(255, 255, 255, 255);
    for (int n = 1; n <= kTaskCount; ++n) {
        const TaskRow& task = FindTask(n);
        engine::Sprite* row = engine::Sprite::create("alert_achievement_base.png");
        row->setScale(0.95f);
        TaskList->addChild(row);
        TaskRows[n] = row;
        const engine::Size rowSize = row->getContentSize();

        TaskStarIcons[n] = engine::Sprite::create("alert_achievement_star1.png");
        TaskStarIcons[n]->setPosition(232, 76);
        row->addChild(TaskStarIcons[n], 2);
        TaskStarIcons[n]->setVisible(false);
        if (TaskStars[n] >= 1) {
            TaskStarIcons[n]->setVisible(true);
            TaskStarIcons[n]->setTexture(Format("alert_achievement_star%d.png", std::min(TaskStars[n], 3)));
        }

        TaskPictures[n] = engine::Sprite::create(Format("alert_achievement%d.png", n));
        const int claims = TaskClaims[n];
        // The numbered pictures belong to stages 2 and 3: one claim picks _2, two claims pick _3,
        // and a third claim stays at _3.
        if (task.rule == TaskRule::Count && claims >= 1)
            TaskPictures[n]->setTexture(Format("alert_achievement%d_%d.png", n, std::min(claims + 1, 3)));
        TaskPictures[n]->setPosition(rowSize.width / 2 - 60, rowSize.height / 2 + 2);
        row->addChild(TaskPictures[n]);

        TaskPriceLabels[n] = RowLabel(Format("%d", TaskPrice[n]), 30, engine::Color4B(158, 48, 40, 255));
        TaskPriceLabels[n]->setPosition(542, 93);
        row->addChild(TaskPriceLabels[n]);

        ClaimButtons[n] = engine::Button::create("alert_achievement_button.png");
        ClaimButtons[n]->addClickEventListener([this](engine::Ref* sender) { onTask(sender); });
        ClaimButtons[n]->setPosition(507, 40);
        // The tag is how onTask learns which row was tapped, since all the buttons share one
        // listener.
        ClaimButtons[n]->setTag(n);
        row->addChild(ClaimButtons[n]);
        ClaimButtons[n]->setVisible(TaskClaimable[n]);

        // The slash is made before the value and goal labels because both are placed relative to
        // its position.
        TaskSlashLabels[n] = RowLabel("/", 28, white);
        TaskSlashLabels[n]->setPosition(kSlash);
        row->addChild(TaskSlashLabels[n], 5);

        TaskValueLabels[n] = RowLabel(Format("%d", TaskValue[n]), 28, white);
        row->addChild(TaskValueLabels[n], 5);
        placeValueLabel(n);

        TaskGoalLabels[n] = RowLabel(Format("%d", RunningTaskNo[n]), 28, white);
        row->addChild(TaskGoalLabels[n], 5);
        placeGoalLabel(n);

        TaskBars[n] =
            engine::ProgressBar::create(engine::Sprite::create("alert_achievement_progressBar.png"));
        TaskBars[n]->setType(engine::ProgressBar::Type::Bar);
        TaskBars[n]->setBarChangeRate({1, 0});
        TaskBars[n]->setMidpoint({0, 1});
        TaskBars[n]->setPosition(274, 32);
        row->addChild(TaskBars[n]);
        TaskBars[n]->setPercentage(TaskPercent[n]);

        // the picture alone does not say what the task asks: its caption stands in the row's free
        // left part, clear of the stars
        TaskCaptionLabels[n] = RowLabel(task.caption, 24, white);
        TaskCaptionLabels[n]->setWidth(kCaptionWidth);
        TaskCaptionLabels[n]->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        TaskCaptionLabels[n]->setPosition(kCaption);
        row->addChild(TaskCaptionLabels[n], 5);
    }

    for (int n = 1; n <= kTaskCount; ++n)
        TaskRows[n]->setPosition(kFirstRow.x, kFirstRow.y - kRowStep * static_cast<float>(n - 1));

    for (int n = 1; n <= kTaskCount; ++n) {
        // A finished task gets the same look that onTask leaves after a last claim, so the row
        // does not change when the list is opened again.
        if (TaskClaims[n] != ClaimCount[n]) continue;
        TaskRows[n]->setTexture("alert_achievement_base1.png");
        ClaimButtons[n]->setVisible(false);
        TaskPriceLabels[n]->setVisible(false);
    }
}

void AchievementsPage::SetScrollAtClaimPoint() {
    // The ranges in kScrollStops do not overlap, so one stop matches at most; task 20 falls in 19
    // to 21 and scrolls to 27.9029 percent. Tasks 1 to 3 and numbers beyond the table leave 0 and
    // do not scroll.
    const int n = ScrollPositionGetNo;
    float percent = 0;
    for (const ScrollStop& stop : kScrollStops)
        if (n >= stop.firstTask && n <= stop.lastTask) percent = stop.percent;
    if (percent <= 0) return;
    TaskList->scrollToPercentVertical(percent, 1.0f, true);
}

// The distance from the slash depends on the number's length: 250 has three digits and uses
// DigitShiftLeft[3]. It has to be called again whenever TaskValue changes, or a longer number
// would stand at the old distance.
void AchievementsPage::placeValueLabel(int n) {
    const engine::Vec2 slash = TaskSlashLabels[n]->getPosition();
    TaskValueLabels[n]->setPosition(slash.x - alert_->DigitShiftLeft[DigitCount(TaskValue[n])], slash.y);
}

void AchievementsPage::placeGoalLabel(int n) {
    const engine::Vec2 slash = TaskSlashLabels[n]->getPosition();
    TaskGoalLabels[n]->setPosition(slash.x + alert_->DigitShiftRight[DigitCount(RunningTaskNo[n])], slash.y);
}

// Handles one claim from start to end. The saved count and the payment are settled within the tap;
// only the flight and the row's new look are left to delayed actions.
void AchievementsPage::onTask(engine::Ref* sender) {
    PlayAlertSound("button.mp3");
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    const int n = button->getTag();
    // The tag indexes every per-task array below, so a number outside 1 to kTaskCount must stop
    // here.
    if (n < 1 || n > kTaskCount) return;
    // Hiding the button on the first tap makes a repeated click on the same row return here, while
    // the DimLayer check refuses claims on all rows.
    if (!ClaimButtons[n]->isVisible() || alert_->DimLayer->getNumberOfRunningActions() > 0) return;

    const TaskRow& task = FindTask(n);
    ClaimButtons[n]->setVisible(false);
    // DelayTask takes no task number and works on CurrentTask, so this must be set before the call
    // below.
    CurrentTask = n;
    TaskClaimable[n] = false;
    TaskPriceLabels[n]->setVisible(false);
    TaskRows[n]->setTexture("alert_achievement_base1.png");

    // Locks out further claims for 0.6 seconds, the same way build does during its scroll.
    alert_->DimLayer->runAction(engine::DelayTime::create(0.6f));

    engine::SavedSettings& settings = Settings();
    settings.setBoolForKey(Format("Alert_Open%d", n), false);
    settings.setBoolForKey(Format("isTaskDone%d", n), false);
    // The new count is written first and then read back through SavedClaims, so the array holds
    // what the store holds, limited to ClaimCount.
    settings.setIntegerForKey(Format("TaskClaimCount%d", n), std::min(SavedClaims(n) + 1, ClaimCount[n]));
    TaskClaims[n] = SavedClaims(n);
    // paid now, not when the diamond lands: closing the list during the flight keeps the reward
    Wallet::AddDiamonds(TaskPrice[n]);

    TaskStars[n] = task.rule == TaskRule::Count ? TaskClaims[n] : 3;
    TaskStarIcons[n]->setTexture(Format("alert_achievement_star%d.png", std::clamp(TaskStars[n], 1, 3)));
    TaskStarIcons[n]->setVisible(true);

    DelayTask(3);

    // A task without a further stage ends here: no refresh follows, and the row keeps its done
    // look with button and price hidden.
    if (task.rule != TaskRule::Count || TaskClaims[n] >= 3) return;
    const int stage = TaskClaims[n] + 1;
    // The new price is captured now but reaches TaskPrice after 0.4 seconds. That is before either
    // refresh delay below has passed, so the refreshed label shows the new stage's reward.
    const int price = kStagePrice[stage];
    alert_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.4f),
        engine::CallFunc::create([this, n, price] { RaiseTaskPrice(n, price); }), nullptr));
    RunningTaskNo[n] = task.goal(stage);
    // Uses the counter that GetValue loaded when the list was built; it is not read from the store
    // again here.
    const StageProgress p = ProgressIn(task, stage, TaskCounter[n]);
    TaskValue[n] = p.value;
    TaskPercent[n] = p.percent;
    // the counter may have passed the next stage already: the refresh shows the button again
    if (p.reached) TaskClaimable[n] = true;
    const float refresh = (n == 10 && TaskClaims[n] == 1) ? 1.5f : 0.5f;
    alert_->runAction(engine::Sequence::create(
        engine::DelayTime::create(refresh), engine::CallFunc::create([this] { RefreshTaskRow(); }), nullptr));
}

// Changes only the number; the price label follows when RefreshTaskRow runs.
void AchievementsPage::RaiseTaskPrice(int task, int price) {
    TaskPrice[task] = price;
}

void AchievementsPage::RefreshTaskRow() {
    DelayTask(4);
}

// Called at the end of the flight and must not add diamonds, because onTask has already paid them.
void AchievementsPage::CreditTaskReward() {
    // the diamonds are in the saved balance since the tap: the map only rewrites its label
    isBoosterPurchase = true;
}

void AchievementsPage::DelayTask(int step) {
    const int n = CurrentTask;
    // CurrentTask is 0 until the first claim, so a call before that does nothing.
    if (n < 1 || n > kTaskCount) return;
    if (step == 3) {
        auto* flight = engine::ParticleEffect::create("CoinMoveParticle.plist");
        if (!flight) return;
        // Start and end points are in the row's own coordinates, as the effect is the row's child:
        // it starts near the claim button and rises 574 units in 0.2 seconds.
        flight->setPosition(507, 26);
        flight->setScaleY(-1);
        TaskRows[n]->addChild(flight, 50);
        flight->setGlobalZOrder(1);
        flight->setTexture("diamond_particle.png");
        Delay_Value = 0;
        flight->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.2f, {537, 600}), engine::Hide::create(),
                                     engine::CallFunc::create([this] { CreditTaskReward(); }),
                                     engine::CallFunc::create([this] { alert_->DelaySound(1); }), nullptr));
    } else if (step == 4) {
        TaskBars[n]->setPercentage(TaskPercent[n]);
        TaskValueLabels[n]->setString(Format("%d", TaskValue[n]));
        placeValueLabel(n);
        TaskGoalLabels[n]->setString(Format("%d", RunningTaskNo[n]));
        TaskPriceLabels[n]->setString(Format("%d", TaskPrice[n]));
        TaskPriceLabels[n]->setVisible(true);
        TaskRows[n]->setTexture("alert_achievement_base.png");
        // The button returns only if the counter had already passed the new stage's goal;
        // otherwise it stays hidden from the claim.
        if (TaskClaimable[n]) ClaimButtons[n]->setVisible(true);
        TaskPictures[n]->setTexture(Format("alert_achievement%d_%d.png", n, std::min(SavedClaims(n) + 1, 3)));
        // The goal can gain a digit from one stage to the next, for example 50 to 100, and then
        // needs the wider shift.
        placeGoalLabel(n);
    }
}
