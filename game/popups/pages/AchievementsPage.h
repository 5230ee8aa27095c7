#pragma once
// The task list: the 67 tasks in a scroll view, each row with its picture by stage, stars,
// progress bar, value and goal around a slash, reward and claim button. A claim pays at once,
// flies a diamond from the row and, for a count task, opens the next stage on the row.

#include "game/app/TaskTable.h"
#include "game/popups/AlertPage.h"

namespace engine {
class Button;
class Label;
class ProgressBar;
class Ref;
class ScrollView;
class Sprite;
}  // namespace engine

class AchievementsPage : public AlertPage {
public:
    void build(AllAlert& alert) override;

    // Progress of every task from the saved values.
    void GetValue();
    // Scrolls the list to the row of ScrollPositionGetNo.
    void SetScrollAtClaimPoint();
    // The claim buttons' click.
    void onTask(engine::Ref* sender);
    // 3: the reward's fly-in from the claimed row; 4: the claimed row shows its next stage.
    void DelayTask(int step);

    // [1..67] by task
    bool TaskClaimable[kTaskCount + 1] = {};
    int TaskValue[kTaskCount + 1] = {};
    int TaskCounter[kTaskCount + 1] = {};
    int TaskStars[kTaskCount + 1] = {};
    int CurrentTask = 0;
    int TaskClaims[kTaskCount + 1] = {};
    float TaskPercent[kTaskCount + 1] = {};
    engine::Sprite* TaskRows[kTaskCount + 1] = {};
    engine::Sprite* TaskPictures[kTaskCount + 1] = {};
    engine::Label* TaskCaptionLabels[kTaskCount + 1] = {};  // what the task asks, beside its picture
    engine::Sprite* TaskStarIcons[kTaskCount + 1] = {};
    engine::Label* TaskPriceLabels[kTaskCount + 1] = {};
    engine::Label* TaskValueLabels[kTaskCount + 1] = {};
    engine::Label* TaskGoalLabels[kTaskCount + 1] = {};
    engine::Label* TaskSlashLabels[kTaskCount + 1] = {};
    engine::Button* ClaimButtons[kTaskCount + 1] = {};
    engine::ScrollView* TaskList = nullptr;
    engine::ProgressBar* TaskBars[kTaskCount + 1] = {};

private:
    void RaiseTaskPrice(int task, int price);
    void RefreshTaskRow();
    void CreditTaskReward();
    // Centres a number beside the row's slash: before it, or after it.
    void placeValueLabel(int task);
    void placeGoalLabel(int task);

    AllAlert* alert_ = nullptr;
};
