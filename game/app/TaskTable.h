#pragma once
// The 67 tasks in one table: the saved value each one measures, the goals its list shows, the
// claims it allows and the words its row says it by. The task list reads it, the launch fills RunningTaskNo
// and ClaimCount from it, and TaskCounter raises the counting tasks by it. An upgrade task watches a kitchen
// item's level and is claimed once; a count task watches a counter that only grows, in three stages, each
// claim opening the next.

#include "game/app/GameConstants.h"

enum class TaskRule {
    PlateOrFryer,          // levels 2-4
    SandwichPlateOrFryer,  // levels 1-3
    Item,                  // top level 3
    Count,                 // three stages
};

struct TaskRow {
    int taskNo;
    const char* key;
    TaskRule rule;
    int goals[3];         // count tasks: the goal of stages 1, 2, 3 as the list shows them
    int claims;           // ClaimCount
    int firstGoal;        // RunningTaskNo at launch, until the list first shows the task
    const char* caption;  // what the task list says the task asks, beside its goal

    // A count task's stage s (1..3): its goal, the counter value it starts from (the goals before
    // it) and the value at which it is reached; the last stage's is the counter's cap.
    constexpr int goal(int stage) const { return goals[Stage(stage) - 1]; }
    constexpr int offset(int stage) const {
        int sum = 0;
        for (int s = 1; s < Stage(stage); ++s)
            sum += goals[s - 1];
        return sum;
    }
    constexpr int reachedAt(int stage) const { return offset(stage) + goal(stage); }

private:
    static constexpr int Stage(int stage) { return stage < 1 ? 1 : stage > 3 ? 3 : stage; }
};

// The counting tasks by name: a serve names the one it raises.
enum class CountingTask {
    Burgers = 10,
    BurgerDrinks = 11,
    Steaks = 21,
    SteakDrinks = 22,
    Donuts = 32,
    DonutDrinks = 33,
    Hotdogs = 44,
    Teas = 45,
    Fries = 46,
    Sandwiches = 59,
    Coffees = 60,
    IceCreams = 61,
    Customers = 62,
    Likes = 63,
    Plates = 64,
    InstantCookUses = 65,
    DoubleCoinUses = 66,
    UltraCookerUses = 67,
};

// The row of task n, 1..kTaskCount (clamped into the table).
const TaskRow& FindTask(int n);
const TaskRow& FindTask(CountingTask task);

// The one door of a counting task: below its cap the saved counter goes up by one, and on reaching
// a stage the task is marked done ("isTaskDone%d" true) and due for its notice on the level map
// ("Alert_Open%d" false). At the cap nothing is written.
void TaskCounter(CountingTask task);

// RunningTaskNo and ClaimCount for tasks 1..67, FoodCookTime and JuiceMakeTime for upgrade levels 1..3.
void FillTaskAndTimingTables();
