/*
 * Keeps the constant rules of the 67 tasks, finds a task's row by number, counts the counting
 * tasks in the saved settings and fills the launch globals. TaskCounter takes its row through
 * FindTask, reads the counter under the row's key, then writes back the raised counter and, at a
 * stage, the two flags that make the task due for its notice. FillTaskAndTimingTables copies
 * launch goals and claims into RunningTaskNo and ClaimCount, which TaskCounter does not read: its
 * stages come from the row's goals alone. Row n has to be task n, which a compile-time check
 * enforces.
 */
#include "game/app/TaskTable.h"

#include <algorithm>

#include "engine/platform/SavedSettings.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "game/app/Text.h"

namespace {

// TaskRule is a scoped enum, so these four constants let the rows below name a rule without the
// TaskRule:: prefix.
constexpr TaskRule PlateOrFryer = TaskRule::PlateOrFryer;
constexpr TaskRule SandwichPlateOrFryer = TaskRule::SandwichPlateOrFryer;
constexpr TaskRule Item = TaskRule::Item;
constexpr TaskRule Count = TaskRule::Count;

// An upgrade task shows 0, 1 or 2 of 2 upgrades and is claimed once. A count task's first goal at
// launch is the list's stage-1 goal, but for 21, 32, 44 and 65 to 67, whose launch goal the list
// replaces the first time it shows them. The caption is what the list's row says the task asks:
// the item an upgrade task raises, or what a count task counts.
// clang-format off
// task, saved key,                 rule,                 stage goals,         claims, launch goal, caption
constexpr TaskRow kTasks[kTaskCount] = {
    {1,  "Burger_NoOfPlate",           PlateOrFryer,         {},                  1, 2, "Burger plates"},
    {2,  "Burger_NoOfFrayer",          PlateOrFryer,         {},                  1, 2, "Burger fryer"},
    {3,  "Burger_JuiceMachineValue",   Item,                 {},                  1, 2, "Burger juice mixer"},
    {4,  "Burger_NoOfGlassUpgade",     Item,                 {},                  1, 2, "Burger juice glass"},
    {5,  "Burger_BurgerNo",            Item,                 {},                  1, 2, "Burger buns"},
    {6,  "Burger_TikkiValue",          Item,                 {},                  1, 2, "Burger patties"},
    {7,  "Burger_TomatoValue",         Item,                 {},                  1, 2, "Burger tomato"},
    {8,  "Burger_LettuceValue",        Item,                 {},                  1, 2, "Burger lettuce"},
    {9,  "Burger_CheeseValue",         Item,                 {},                  1, 2, "Burger cheese"},
    {10, "Burger_BurgerCount",         Count,                {400, 800, 1100},    3, 400, "Serve burgers"},
    {11, "Burger_JuiceCount",          Count,                {100, 350, 550},     3, 100, "Serve Burger juice"},
    {12, "Steak_NoOfPlate",            PlateOrFryer,         {},                  1, 2, "Steak plates"},
    {13, "Steak_NoOfFrayer",           PlateOrFryer,         {},                  1, 2, "Steak grill"},
    {14, "Steak_SteakNo",              Item,                 {},                  1, 2, "Steak meat"},
    {15, "Steak_JuiceMachineValue",    Item,                 {},                  1, 2, "Steak cola machine"},
    {16, "Steak_NoOfGlassUpgade",      Item,                 {},                  1, 2, "Steak cola glass"},
    {17, "Steak_LimeValue",            Item,                 {},                  1, 2, "Steak lime"},
    {18, "Steak_CabbageValue",         Item,                 {},                  1, 2, "Steak lettuce leaf"},
    {19, "Steak_LimePestoValue",       Item,                 {},                  1, 2, "Steak pesto"},
    {20, "Steak_CabbagePestoValue",    Item,                 {},                  1, 2, "Steak ketchup"},
    {21, "Steak_SteakCount",           Count,                {400, 800, 1200},    3, 500, "Serve steaks"},
    {22, "Steak_JuiceCount",           Count,                {50, 250, 400},      3, 50, "Serve Steak cola"},
    {23, "Donut_NoOfPlate",            PlateOrFryer,         {},                  1, 2, "Donut plates"},
    {24, "Donut_NoOfFrayer",           PlateOrFryer,         {},                  1, 2, "Donut fryer"},
    {25, "Donut_JuiceMachineValue",    Item,                 {},                  1, 2, "Donut juice machine"},
    {26, "Donut_NoOfGlassUpgade",      Item,                 {},                  1, 2, "Donut juice glass"},
    {27, "Donut_DonutNo",              Item,                 {},                  1, 2, "Donut dough"},
    {28, "Donut_BowlValue1",           Item,                 {},                  1, 2, "Chocolate cream"},
    {29, "Donut_BowlValue2",           Item,                 {},                  1, 2, "Strawberry cream"},
    {30, "Donut_BowlValue3",           Item,                 {},                  1, 2, "Grape cream"},
    {31, "Donut_SprinkleBoxValue",     Item,                 {},                  1, 2, "Donut sprinkles"},
    {32, "Donut_DonutCount",           Count,                {400, 800, 1100},    3, 500, "Serve donuts"},
    {33, "Donut_JuiceCount",           Count,                {50, 250, 400},      3, 50, "Serve Donut juice"},
    {34, "Hotdog_NoOfFrayer",          PlateOrFryer,         {},                  1, 2, "Hotdog fryer"},
    {35, "Hotdog_NoOfPlate",           PlateOrFryer,         {},                  1, 2, "Hotdog plates"},
    {36, "Hotdog_JuiceMachineValue",   Item,                 {},                  1, 2, "Tea kettle"},
    {37, "Hotdog_NoOfGlassUpgade",     Item,                 {},                  1, 2, "Tea cup"},
    {38, "Hotdog_HotdogNo",            Item,                 {},                  1, 2, "Hotdog buns"},
    {39, "Hotdog_TikkiValue",          Item,                 {},                  1, 2, "Hotdog sausage"},
    {40, "Hotdog_LettuceValue",        Item,                 {},                  1, 2, "Hotdog cabbage"},
    {41, "Hotdog_MayonnaiseValue",     Item,                 {},                  1, 2, "Hotdog mayonnaise"},
    {42, "Hotdog_FriesBoxNo",          Item,                 {},                  1, 2, "Fries fryer"},
    {43, "Hotdog_FriesBoxValue",       Item,                 {},                  1, 2, "Hotdog fries"},
    {44, "Hotdog_HotdogCount",         Count,                {400, 600, 1100},    3, 350, "Serve hotdogs"},
    {45, "Hotdog_TeaCount",            Count,                {250, 550, 900},     3, 250, "Serve tea"},
    {46, "Hotdog_FriesCount",          Count,                {50, 150, 300},      3, 50, "Serve fries"},
    {47, "Sandwich_NoOfFrayer",        SandwichPlateOrFryer, {},                  1, 2, "Sandwich fryer"},
    {48, "Sandwich_NoOfPlate",         SandwichPlateOrFryer, {},                  1, 2, "Sandwich plates"},
    {49, "Sandwich_IceCreamMachineNo", Item,                 {},                  1, 2, "Ice cream freezer"},
    {50, "Sandwich_IceCreamBowlValue", Item,                 {},                  1, 2, "Ice cream bowl"},
    {51, "Sandwich_IceCreamValue",     Item,                 {},                  1, 2, "Ice cream mix"},
    {52, "Sandwich_SandwichNo",        Item,                 {},                  1, 2, "Sandwich bread"},
    {53, "Sandwich_JuiceMachineValue", Item,                 {},                  1, 2, "Coffee machine"},
    {54, "Sandwich_NoOfGlassUpgade",   Item,                 {},                  1, 2, "Coffee cup"},
    {55, "Sandwich_ChocolateValue",    Item,                 {},                  1, 2, "Chocolate syrup"},
    {56, "Sandwich_FruitValue",        Item,                 {},                  1, 2, "Fruit bowl"},
    {57, "Sandwich_SauceValue",        Item,                 {},                  1, 2, "Tomato sauce"},
    {58, "Sandwich_EggValue",          Item,                 {},                  1, 2, "Sandwich egg"},
    {59, "Sandwich_SandwichCount",     Count,                {300, 600, 1000},    3, 300, "Serve sandwiches"},
    {60, "Sandwich_CoffeCount",        Count,                {50, 200, 400},      3, 50, "Serve coffee"},
    {61, "Sandwich_ICCount",           Count,                {150, 450, 900},     3, 150, "Serve ice cream"},
    {62, "ALL_CustomerCount",          Count,                {900, 1700, 4500},   3, 900, "Serve customers"},
    {63, "ALL_LikeCount",              Count,                {150, 450, 900},     3, 150, "Earn likes"},
    {64, "ALL_PlateCount",             Count,                {800, 2200, 8000},   3, 800, "Serve plates"},
    {65, "InstantCookCount",           Count,                {3, 7, 10},          3, 10, "Use instant cook"},
    {66, "DoubleCoinCount",            Count,                {3, 7, 10},          3, 10, "Use double coin"},
    {67, "UltraCookerCount",           Count,                {3, 7, 10},          3, 10, "Use ultra cooker"},
};
// clang-format on

constexpr bool RowsInOrder() {
    // Checked while compiling, because FindTask indexes by number and does not search. A swapped
    // or repeated row fails here, and so does a missing one: the array has kTaskCount elements, so
    // the last would be zero-filled and its taskNo 0 would not match.
    for (int n = 1; n <= kTaskCount; ++n)
        if (kTasks[n - 1].taskNo != n) return false;
    return true;
}
static_assert(RowsInOrder(), "row n of the task table is task n");

// upgrade level 1, 2, 3
constexpr int kFoodCookTime[] = {5, 4, 3};
constexpr int kJuiceMakeTime[] = {5, 4, 3};

}  // namespace

// A number outside the table gives the nearest row instead of reading out of bounds: 0 gives task
// 1 and 68 gives task 67. The reference is to static data, so it stays valid for the whole run.
const TaskRow& FindTask(int n) {
    return kTasks[std::clamp(n, 1, kTaskCount) - 1];
}

// The enum's values are the task numbers themselves, so the cast is the whole lookup:
// CountingTask::Steaks is 21 and gives the row with key "Steak_SteakCount". A new enumerator needs
// the number of a Count row.
const TaskRow& FindTask(CountingTask task) {
    return FindTask(static_cast<int>(task));
}

// Stages add up, since each goal counts from where the one before ended. Task 10 has goals 400,
// 800 and 1100, so its counter reaches its stages at 400, 1200 and 2300.
void TaskCounter(CountingTask which) {
    const TaskRow& task = FindTask(which);
    engine::SavedSettings& settings = Settings();
    const int value = settings.getIntegerForKey(task.key);
    // The last stage's value is the cap: task 65 with goals 3, 7 and 10 stops at 20. Returning
    // here also leaves the flags alone, so calls after the last stage do not make the notice due
    // again.
    if (value >= task.reachedAt(3)) return;
    const int now = value + 1;
    // The counter is written before the flags, so this function does not mark a task done while
    // its saved counter is still short of the stage.
    settings.setIntegerForKey(task.key, now);
    for (int stage = 1; stage <= 3; ++stage) {
        // Equality is enough because the counter moves by one and so lands on each stage value.
        // With task 10, 1199 becomes 1200 and matches stage 2, while 1201 matches none. A test
        // with >= would set the flags again on later calls, and a notice already shown would come
        // back.
        if (now != task.reachedAt(stage)) continue;
        settings.setBoolForKey(Format("isTaskDone%d", task.taskNo), true);
        // An earlier stage's notice may have left this flag true; setting it false makes the task
        // due once more for the new stage.
        settings.setBoolForKey(Format("Alert_Open%d", task.taskNo), false);
        return;
    }
}

void FillTaskAndTimingTables() {
    // The globals are indexed by task number, so their element 0 is left as it was. The launch
    // goal can differ from goals[0]: task 21 starts with 500 here, while its first stage is
    // reached at 400.
    for (const TaskRow& task : kTasks) {
        RunningTaskNo[task.taskNo] = task.firstGoal;
        ClaimCount[task.taskNo] = task.claims;
    }
    // The globals start at level 1 but the constant arrays at index 0, hence the shift: level 1
    // takes 5 from index 0 and level 3 takes 3 from index 2.
    for (int level = 1; level <= 3; ++level) {
        FoodCookTime[level] = kFoodCookTime[level - 1];
        JuiceMakeTime[level] = kJuiceMakeTime[level - 1];
    }
}
