#include "game/app/TaskTable.h"

#include <algorithm>

#include "engine/platform/SavedSettings.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"

namespace {

constexpr TaskRule PlateOrFryer = TaskRule::PlateOrFryer;
constexpr TaskRule SandwichPlateOrFryer = TaskRule::SandwichPlateOrFryer;
constexpr TaskRule Item = TaskRule::Item;
constexpr TaskRule Count = TaskRule::Count;

// An upgrade task shows 0, 1 or 2 of 2 upgrades and is claimed once. A count task's first goal at
// launch is the list's stage-1 goal, but for 21, 32 and 44, whose launch goal the list replaces
// the first time it shows them.
// clang-format off
// task, saved key,                 rule,                 stage goals,         claims, launch goal
constexpr TaskRow kTasks[kTaskCount] = {
    {1,  "Burger_NoOfPlate",           PlateOrFryer,         {},                  1, 2},
    {2,  "Burger_NoOfFrayer",          PlateOrFryer,         {},                  1, 2},
    {3,  "Burger_JuiceMachineValue",   Item,                 {},                  1, 2},
    {4,  "Burger_NoOfGlassUpgade",     Item,                 {},                  1, 2},
    {5,  "Burger_BurgerNo",            Item,                 {},                  1, 2},
    {6,  "Burger_TikkiValue",          Item,                 {},                  1, 2},
    {7,  "Burger_TomatoValue",         Item,                 {},                  1, 2},
    {8,  "Burger_LettuceValue",        Item,                 {},                  1, 2},
    {9,  "Burger_CheeseValue",         Item,                 {},                  1, 2},
    {10, "Burger_BurgerCount",         Count,                {400, 800, 1100},    3, 400},
    {11, "Burger_JuiceCount",          Count,                {100, 350, 550},     3, 100},
    {12, "Steak_NoOfPlate",            PlateOrFryer,         {},                  1, 2},
    {13, "Steak_NoOfFrayer",           PlateOrFryer,         {},                  1, 2},
    {14, "Steak_SteakNo",              Item,                 {},                  1, 2},
    {15, "Steak_JuiceMachineValue",    Item,                 {},                  1, 2},
    {16, "Steak_NoOfGlassUpgade",      Item,                 {},                  1, 2},
    {17, "Steak_LimeValue",            Item,                 {},                  1, 2},
    {18, "Steak_CabbageValue",         Item,                 {},                  1, 2},
    {19, "Steak_LimePestoValue",       Item,                 {},                  1, 2},
    {20, "Steak_CabbagePestoValue",    Item,                 {},                  1, 2},
    {21, "Steak_SteakCount",           Count,                {400, 800, 1200},    3, 500},
    {22, "Steak_JuiceCount",           Count,                {50, 250, 400},      3, 50},
    {23, "Donut_NoOfPlate",            PlateOrFryer,         {},                  1, 2},
    {24, "Donut_NoOfFrayer",           PlateOrFryer,         {},                  1, 2},
    {25, "Donut_JuiceMachineValue",    Item,                 {},                  1, 2},
    {26, "Donut_NoOfGlassUpgade",      Item,                 {},                  1, 2},
    {27, "Donut_DonutNo",              Item,                 {},                  1, 2},
    {28, "Donut_BowlValue1",           Item,                 {},                  1, 2},
    {29, "Donut_BowlValue2",           Item,                 {},                  1, 2},
    {30, "Donut_BowlValue3",           Item,                 {},                  1, 2},
    {31, "Donut_SprinkleBoxValue",     Item,                 {},                  1, 2},
    {32, "Donut_DonutCount",           Count,                {400, 800, 1100},    3, 500},
    {33, "Donut_JuiceCount",           Count,                {50, 250, 400},      3, 50},
    {34, "Hotdog_NoOfFrayer",          PlateOrFryer,         {},                  1, 2},
    {35, "Hotdog_NoOfPlate",           PlateOrFryer,         {},                  1, 2},
    {36, "Hotdog_JuiceMachineValue",   Item,                 {},                  1, 2},
    {37, "Hotdog_NoOfGlassUpgade",     Item,                 {},                  1, 2},
    {38, "Hotdog_HotdogNo",            Item,                 {},                  1, 2},
    {39, "Hotdog_TikkiValue",          Item,                 {},                  1, 2},
    {40, "Hotdog_LettuceValue",        Item,                 {},                  1, 2},
    {41, "Hotdog_MayonnaiseValue",     Item,                 {},                  1, 2},
    {42, "Hotdog_FriesBoxNo",          Item,                 {},                  1, 2},
    {43, "Hotdog_FriesBoxValue",       Item,                 {},                  1, 2},
    {44, "Hotdog_HotdogCount",         Count,                {400, 600, 1100},    3, 350},
    {45, "Hotdog_TeaCount",            Count,                {250, 550, 900},     3, 250},
    {46, "Hotdog_FriesCount",          Count,                {50, 150, 300},      3, 50},
    {47, "Sandwich_NoOfFrayer",        SandwichPlateOrFryer, {},                  1, 2},
    {48, "Sandwich_NoOfPlate",         SandwichPlateOrFryer, {},                  1, 2},
    {49, "Sandwich_IceCreamMachineNo", Item,                 {},                  1, 2},
    {50, "Sandwich_IceCreamBowlValue", Item,                 {},                  1, 2},
    {51, "Sandwich_IceCreamValue",     Item,                 {},                  1, 2},
    {52, "Sandwich_SandwichNo",        Item,                 {},                  1, 2},
    {53, "Sandwich_JuiceMachineValue", Item,                 {},                  1, 2},
    {54, "Sandwich_NoOfGlassUpgade",   Item,                 {},                  1, 2},
    {55, "Sandwich_ChocolateValue",    Item,                 {},                  1, 2},
    {56, "Sandwich_FruitValue",        Item,                 {},                  1, 2},
    {57, "Sandwich_SauceValue",        Item,                 {},                  1, 2},
    {58, "Sandwich_EggValue",          Item,                 {},                  1, 2},
    {59, "Sandwich_SandwichCount",     Count,                {300, 600, 1000},    3, 300},
    {60, "Sandwich_CoffeCount",        Count,                {50, 200, 400},      3, 50},
    {61, "Sandwich_ICCount",           Count,                {150, 450, 900},     3, 150},
    {62, "ALL_CustomerCount",          Count,                {900, 1700, 4500},   3, 900},
    {63, "ALL_LikeCount",              Count,                {150, 450, 900},     3, 150},
    {64, "ALL_PlateCount",             Count,                {800, 2200, 8000},   3, 800},
    {65, "InstantCookCount",           Count,                {3, 7, 10},          3, 10},
    {66, "DoubleCoinCount",            Count,                {3, 7, 10},          3, 10},
    {67, "UltraCookerCount",           Count,                {3, 7, 10},          3, 10},
};
// clang-format on

constexpr bool RowsInOrder() {
    for (int n = 1; n <= kTaskCount; ++n)
        if (kTasks[n - 1].taskNo != n) return false;
    return true;
}
static_assert(RowsInOrder(), "row n of the task table is task n");

// upgrade level 1, 2, 3
constexpr int kFoodCookTime[] = {5, 4, 3};
constexpr int kJuiceMakeTime[] = {5, 4, 3};

}  // namespace

const TaskRow& FindTask(int n) {
    return kTasks[std::clamp(n, 1, kTaskCount) - 1];
}

const TaskRow& FindTask(CountingTask task) {
    return FindTask(static_cast<int>(task));
}

void TaskCounter(CountingTask which) {
    const TaskRow& task = FindTask(which);
    engine::SavedSettings& settings = Settings();
    const int value = settings.getIntegerForKey(task.key);
    if (value >= task.reachedAt(3)) return;
    const int now = value + 1;
    settings.setIntegerForKey(task.key, now);
    for (int stage = 1; stage <= 3; ++stage) {
        if (now != task.reachedAt(stage)) continue;
        settings.setBoolForKey(Format("isTaskDone%d", task.taskNo), true);
        settings.setBoolForKey(Format("Alert_Open%d", task.taskNo), false);
        return;
    }
}

void FillTaskAndTimingTables() {
    for (const TaskRow& task : kTasks) {
        RunningTaskNo[task.taskNo] = task.firstGoal;
        ClaimCount[task.taskNo] = task.claims;
    }
    for (int level = 1; level <= 3; ++level) {
        FoodCookTime[level] = kFoodCookTime[level - 1];
        JuiceMakeTime[level] = kJuiceMakeTime[level - 1];
    }
}
