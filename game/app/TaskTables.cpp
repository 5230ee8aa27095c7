/*
 * Sets the launch goal and claim count of each task and the times of each upgrade level by writing
 * them into global arrays. All tasks first get the upgrade default, then the counting tasks
 * overwrite theirs, so the second pass has to run after the first.
 */
#include "game/app/TaskTables.h"
#include "game/app/GameConstants.h"

#include "game/app/GameState.h"

namespace {

// The kitchen-upgrade tasks (every task not listed below) want two upgrades, claimed once.
constexpr int kUpgradeTaskGoal = 2;
constexpr int kUpgradeTaskClaims = 1;

// A counting task, measured by a saved counter.
struct CountingTask {
    // Used unchecked as the index into RunningTaskNo and ClaimCount, so it must stay within
    // 1..kTaskCount.
    int taskNo;
    const char* counterKey;
    int runningTaskNo;
    int claimCount;
};

// task, counter key, goal, claims
constexpr CountingTask kCountingTasks[] = {
    {10, "Burger_BurgerCount", 400, 3}, {11, "Burger_JuiceCount", 100, 3},
    {21, "Steak_SteakCount", 500, 3},   {22, "Steak_JuiceCount", 50, 3},
    {32, "Donut_DonutCount", 500, 3},   {33, "Donut_JuiceCount", 50, 3},
    {44, "Hotdog_HotdogCount", 350, 3}, {45, "Hotdog_TeaCount", 250, 3},
    {46, "Hotdog_FriesCount", 50, 3},   {59, "Sandwich_SandwichCount", 300, 3},
    {60, "Sandwich_CoffeCount", 50, 3}, {61, "Sandwich_ICCount", 150, 3},
    {62, "ALL_CustomerCount", 900, 3},  {63, "ALL_LikeCount", 150, 3},
    {64, "ALL_PlateCount", 800, 3},     {65, "InstantCookCount", 10, 3},
    {66, "DoubleCoinCount", 10, 3},     {67, "UltraCookerCount", 10, 3},
};

// upgrade level 1, 2, 3
constexpr int kFoodCookTime[] = {5, 4, 3};
constexpr int kJuiceMakeTime[] = {5, 4, 3};

}  // namespace

void FillTaskAndTimingTables() {
    for (int t = 1; t <= kTaskCount; ++t) {
        RunningTaskNo[t] = kUpgradeTaskGoal;
        ClaimCount[t] = kUpgradeTaskClaims;
    }
    // Task 10 holds goal 2 and one claim before this loop, and 400 and three claims after it; task
    // 9 is not listed and keeps 2 and 1.
    for (const CountingTask& task : kCountingTasks) {
        RunningTaskNo[task.taskNo] = task.runningTaskNo;
        ClaimCount[task.taskNo] = task.claimCount;
    }
    for (int level = 1; level <= 3; ++level) {
        FoodCookTime[level] = kFoodCookTime[level - 1];
        JuiceMakeTime[level] = kJuiceMakeTime[level - 1];
    }
}
