/*
 * Holds the fixed table of tasks and the arithmetic for their stages. Callers fetch a row with
 * FindAchievementTask, then pass it to StageOffset and StageGoal to learn where a stage begins and
 * how much it adds. Out-of-range task and stage numbers are clamped instead of reported, and
 * nothing here reads or writes saved values.
 */
#include "game/popups/pages/AchievementTask.h"

#include <algorithm>

namespace {

// Short names for the table rows below. Each row must sit at index taskNo - 1, because lookup goes
// by position and does not compare taskNo. Rows with empty goals hold three zeros.
constexpr TaskRule PlateOrFryer = TaskRule::PlateOrFryer;
constexpr TaskRule SandwichPlateOrFryer = TaskRule::SandwichPlateOrFryer;
constexpr TaskRule Item = TaskRule::Item;
constexpr TaskRule Count = TaskRule::Count;

// task, saved key, rule, stage goals
constexpr AchievementTask kTasks[kAchievementTaskCount] = {
    {1, "Burger_NoOfPlate", PlateOrFryer, {}},
    {2, "Burger_NoOfFrayer", PlateOrFryer, {}},
    {3, "Burger_JuiceMachineValue", Item, {}},
    {4, "Burger_NoOfGlassUpgade", Item, {}},
    {5, "Burger_BurgerNo", Item, {}},
    {6, "Burger_TikkiValue", Item, {}},
    {7, "Burger_TomatoValue", Item, {}},
    {8, "Burger_LettuceValue", Item, {}},
    {9, "Burger_CheeseValue", Item, {}},
    {10, "Burger_BurgerCount", Count, {400, 800, 1100}},
    {11, "Burger_JuiceCount", Count, {100, 350, 550}},
    {12, "Steak_NoOfPlate", PlateOrFryer, {}},
    {13, "Steak_NoOfFrayer", PlateOrFryer, {}},
    {14, "Steak_SteakNo", Item, {}},
    {15, "Steak_JuiceMachineValue", Item, {}},
    {16, "Steak_NoOfGlassUpgade", Item, {}},
    {17, "Steak_LimeValue", Item, {}},
    {18, "Steak_CabbageValue", Item, {}},
    {19, "Steak_LimePestoValue", Item, {}},
    {20, "Steak_CabbagePestoValue", Item, {}},
    {21, "Steak_SteakCount", Count, {400, 800, 1200}},
    {22, "Steak_JuiceCount", Count, {50, 250, 400}},
    {23, "Donut_NoOfPlate", PlateOrFryer, {}},
    {24, "Donut_NoOfFrayer", PlateOrFryer, {}},
    {25, "Donut_JuiceMachineValue", Item, {}},
    {26, "Donut_NoOfGlassUpgade", Item, {}},
    {27, "Donut_DonutNo", Item, {}},
    {28, "Donut_BowlValue1", Item, {}},
    {29, "Donut_BowlValue2", Item, {}},
    {30, "Donut_BowlValue3", Item, {}},
    {31, "Donut_SprinkleBoxValue", Item, {}},
    {32, "Donut_DonutCount", Count, {400, 800, 1100}},
    {33, "Donut_JuiceCount", Count, {50, 250, 400}},
    {34, "Hotdog_NoOfFrayer", PlateOrFryer, {}},
    {35, "Hotdog_NoOfPlate", PlateOrFryer, {}},
    {36, "Hotdog_JuiceMachineValue", Item, {}},
    {37, "Hotdog_NoOfGlassUpgade", Item, {}},
    {38, "Hotdog_HotdogNo", Item, {}},
    {39, "Hotdog_TikkiValue", Item, {}},
    {40, "Hotdog_LettuceValue", Item, {}},
    {41, "Hotdog_MayonnaiseValue", Item, {}},
    {42, "Hotdog_FriesBoxNo", Item, {}},
    {43, "Hotdog_FriesBoxValue", Item, {}},
    {44, "Hotdog_HotdogCount", Count, {400, 600, 1100}},
    {45, "Hotdog_TeaCount", Count, {250, 550, 900}},
    {46, "Hotdog_FriesCount", Count, {50, 150, 300}},
    {47, "Sandwich_NoOfFrayer", SandwichPlateOrFryer, {}},
    {48, "Sandwich_NoOfPlate", SandwichPlateOrFryer, {}},
    {49, "Sandwich_IceCreamMachineNo", Item, {}},
    {50, "Sandwich_IceCreamBowlValue", Item, {}},
    {51, "Sandwich_IceCreamValue", Item, {}},
    {52, "Sandwich_SandwichNo", Item, {}},
    {53, "Sandwich_JuiceMachineValue", Item, {}},
    {54, "Sandwich_NoOfGlassUpgade", Item, {}},
    {55, "Sandwich_ChocolateValue", Item, {}},
    {56, "Sandwich_FruitValue", Item, {}},
    {57, "Sandwich_SauceValue", Item, {}},
    {58, "Sandwich_EggValue", Item, {}},
    {59, "Sandwich_SandwichCount", Count, {300, 600, 1000}},
    {60, "Sandwich_CoffeCount", Count, {50, 200, 400}},
    {61, "Sandwich_ICCount", Count, {150, 450, 900}},
    {62, "ALL_CustomerCount", Count, {900, 1700, 4500}},
    {63, "ALL_LikeCount", Count, {150, 450, 900}},
    {64, "ALL_PlateCount", Count, {800, 2200, 8000}},
    {65, "InstantCookCount", Count, {3, 7, 10}},
    {66, "DoubleCoinCount", Count, {3, 7, 10}},
    {67, "UltraCookerCount", Count, {3, 7, 10}},
};

}  // namespace

// The clamp turns 0 into task 1 and 68 into task 67, so a wrong number yields a real but unrelated
// row. The reference points into a constant table and stays valid for the whole run.
const AchievementTask& FindAchievementTask(int n) {
    return kTasks[std::clamp(n, 1, kAchievementTaskCount) - 1];
}

// Goals are amounts per stage, not running totals. Task 10 has 400, 800 and 1100, so its stages
// start at 0, 400 and 1200, and the last one is complete at 2300.
int StageOffset(const AchievementTask& task, int stage) {
    int offset = 0;
    // Adds the goals of the stages before this one: none for stage 1, two for stage 3. A stage
    // above 3 counts as 3, which keeps the index inside goals.
    for (int s = 1; s < std::clamp(stage, 1, 3); ++s)
        offset += task.goals[s - 1];
    return offset;
}

// This is the stage's own share, so the counter value that completes it is StageOffset plus
// StageGoal: for stage 2 of task 10, 400 + 800 = 1200. For a task whose rule is not Count it
// returns 0, so check the rule before dividing by it.
int StageGoal(const AchievementTask& task, int stage) {
    return task.goals[std::clamp(stage, 1, 3) - 1];
}
