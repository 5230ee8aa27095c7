/*
 * Checks that FillTaskAndTimingTables writes the starting numbers into the shared task and timing
 * arrays, and that the task list and the five kitchens agree with each other. The first three
 * tests call the fill function and then read the arrays it wrote; the last one compares the
 * kitchen rows with FindTask and needs no fill. The arrays are shared state, so the fixture resets
 * them on both sides of a test and no test sees what another one wrote.
 */
#include "game/app/TaskTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>

#include "game/app/GameState.h"
#include "game/upgrades/BurgerKitchen.h"
#include "game/upgrades/DonutKitchen.h"
#include "game/upgrades/HotdogKitchen.h"
#include "game/upgrades/KitchenTable.h"
#include "game/upgrades/SandwichKitchen.h"
#include "game/upgrades/SteakKitchen.h"

namespace {

class TaskAndTimingTables : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
};

TEST_F(TaskAndTimingTables, HoldTheLaunchValues) {
    FillTaskAndTimingTables();

    struct Case {
        // A span lets one row type point at int arrays of any length, and the name travels beside
        // it because a span cannot report which array it views.
        std::span<const int> table;
        const char* name;
        int index;
        int value;
    };
    for (auto c : {
             Case{RunningTaskNo, "RunningTaskNo", 0, 0},    Case{RunningTaskNo, "RunningTaskNo", 1, 2},
             Case{RunningTaskNo, "RunningTaskNo", 10, 400}, Case{RunningTaskNo, "RunningTaskNo", 46, 50},
             Case{RunningTaskNo, "RunningTaskNo", 62, 900}, Case{RunningTaskNo, "RunningTaskNo", 67, 10},
             Case{RunningTaskNo, "RunningTaskNo", 68, 0},   Case{ClaimCount, "ClaimCount", 9, 1},
             Case{ClaimCount, "ClaimCount", 10, 3},         Case{ClaimCount, "ClaimCount", 43, 1},
             Case{ClaimCount, "ClaimCount", 44, 3},         Case{ClaimCount, "ClaimCount", 58, 1},
             Case{ClaimCount, "ClaimCount", 59, 3},         Case{ClaimCount, "ClaimCount", 68, 0},
             Case{FoodCookTime, "FoodCookTime", 0, 0},      Case{FoodCookTime, "FoodCookTime", 1, 5},
             Case{FoodCookTime, "FoodCookTime", 2, 4},      Case{FoodCookTime, "FoodCookTime", 3, 3},
             Case{FoodCookTime, "FoodCookTime", 4, 0},      Case{JuiceMakeTime, "JuiceMakeTime", 0, 0},
             Case{JuiceMakeTime, "JuiceMakeTime", 1, 5},    Case{JuiceMakeTime, "JuiceMakeTime", 3, 3},
             Case{JuiceMakeTime, "JuiceMakeTime", 4, 0},
         }) {
        EXPECT_EQ(c.table[c.index], c.value) << c.name << "[" << c.index << "]";
    }
}

TEST_F(TaskAndTimingTables, SplitTheTasksIntoUpgradeAndCountingTasks) {
    FillTaskAndTimingTables();
    int upgradeTasks = 0;
    int countingTasks = 0;
    // The two conditions exclude each other, since a claim count cannot be 1 and 3 at once. The
    // expected 49 and 18 add up to 67, so no task falls outside both groups.
    for (int t = 1; t <= 67; ++t) {
        if (ClaimCount[t] == 1 && RunningTaskNo[t] == 2) ++upgradeTasks;
        if (ClaimCount[t] == 3 && RunningTaskNo[t] >= 10) ++countingTasks;
    }
    EXPECT_EQ(upgradeTasks, 49);
    EXPECT_EQ(countingTasks, 18);
    // Slot 68 is the first one behind the last task, and from there to the end both arrays must
    // stay zero.
    EXPECT_TRUE(
        std::all_of(std::begin(RunningTaskNo) + 68, std::end(RunningTaskNo), [](int v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(std::begin(ClaimCount) + 68, std::end(ClaimCount), [](int v) { return v == 0; }));
}

TEST_F(TaskAndTimingTables, EveryLaunchStartsFromTheLaunchValues) {
    FillTaskAndTimingTables();
    // Overwrites two filled slots, so the second fill passes only if it writes them again instead
    // of skipping slots that already hold a value.
    RunningTaskNo[10] = 800;  // the task list moved task 10 on to its second claim step
    RunningTaskNo[62] = 1800;
    FillTaskAndTimingTables();
    EXPECT_EQ(RunningTaskNo[10], 400);
    EXPECT_EQ(RunningTaskNo[62], 900);
}

// The kitchens and the task list watch the same items: every upgrade task is the task of exactly
// one kitchen item, under the same key, and the item's levels are the ones its progress rule reads.
TEST_F(TaskAndTimingTables, EveryUpgradeTaskIsTheTaskOfOneKitchenItem) {
    // Indexed by task number, which starts at 1, hence the extra element; slot 0 stays unused.
    int watched[kTaskCount + 1] = {};
    for (const KitchenTable* kitchen :
         {&kBurgerKitchen, &kSteakKitchen, &kDonutKitchen, &kHotdogKitchen, &kSandwichKitchen}) {
        for (const KitchenItemRow& item : kitchen->items) {
            SCOPED_TRACE(item.key);
            // These two have to be ASSERTs: the number indexes watched below, and a value out of
            // range would write outside the array.
            ASSERT_GE(item.taskNo, 1);
            ASSERT_LE(item.taskNo, kTaskCount);
            const TaskRow& task = FindTask(item.taskNo);
            EXPECT_STREQ(task.key, item.key);
            ++watched[item.taskNo];
            switch (task.rule) {
                case TaskRule::PlateOrFryer:
                    EXPECT_EQ(item.firstLevel, 2);
                    EXPECT_EQ(item.maxLevel, 4);
                    break;
                case TaskRule::SandwichPlateOrFryer:
                    EXPECT_EQ(item.firstLevel, 1);
                    EXPECT_EQ(item.maxLevel, 3);
                    break;
                case TaskRule::Item:
                    EXPECT_EQ(item.maxLevel, 3);
                    break;
                case TaskRule::Count:
                    ADD_FAILURE() << "a kitchen item finishes a count task";
                    break;
            }
        }
    }
    // An upgrade task must be counted exactly once, so both a forgotten task (0) and one claimed
    // by two items (2) fail here.
    for (int n = 1; n <= kTaskCount; ++n)
        EXPECT_EQ(watched[n], FindTask(n).rule == TaskRule::Count ? 0 : 1) << "task " << n;
}

}  // namespace
