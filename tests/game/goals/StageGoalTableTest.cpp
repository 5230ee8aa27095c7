/*
 * Checks the goal table of the stages: what find, keyStage and levelCount answer inside and
 * outside the known levels, and what FillLevelTarget copies from the table into the shared
 * LevelTarget array. Sample rows pin down single goals, while full loops over the levels check
 * properties of the table as a whole. The fill test uses find as its reference for each array
 * element and then reads some of the same numbers back from the JSON dump of the globals. Only
 * that test touches shared state, so only it has a fixture that resets it.
 */
#include "game/goals/StageGoalTable.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <set>
#include <tuple>

#include "game/app/GameState.h"

namespace {

using C = LevelCondition;
constexpr LevelCondition None = C::None;

// One expected goal. Rows with fewer than two conditions leave the last members out and get None,
// which is also what the unused slots of the goal must hold.
struct Case {
    int restaurant, level, stage;
    TargetKind kind;
    int target;
    bool key, timer;
    int conditionCount;
    LevelCondition condition1 = None, condition2 = None;
};

TEST(StageGoalTable, GivesEachStageItsGoal) {
    constexpr auto Coin = TargetKind::Coin, Plate = TargetKind::Plate, Like = TargetKind::Like;
    for (auto c : {
             // first and last level of each restaurant
             Case{1, 1, 1, Coin, 180, true, false, 0},
             Case{1, 25, 3, Coin, 2200, true, true, 2, C::Timer, C::Angry},
             Case{2, 1, 3, Like, 9, false, false, 0},
             Case{2, 25, 1, Plate, 63, false, true, 1, C::Timer},
             Case{3, 1, 2, Coin, 144, true, false, 0},
             Case{3, 25, 2, Like, 35, false, false, 1, C::Dustbin},
             Case{4, 1, 3, Plate, 8, false, false, 0},
             Case{4, 35, 3, Coin, 1840, true, true, 2, C::Timer, C::Angry},
             Case{5, 1, 1, Coin, 120, false, false, 0},
             Case{5, 35, 1, Plate, 63, false, true, 1, C::Timer},
             // key stages, timers and conditions
             Case{1, 18, 1, Plate, 60, true, true, 2, C::Timer, C::Burn},
             Case{1, 8, 3, Coin, 1000, false, true, 1, C::Timer},
             Case{1, 16, 2, Coin, 1300, true, true, 2, C::Timer, C::Dustbin},
             Case{2, 11, 1, Like, 26, true, false, 2, C::Burn, C::Angry},
             Case{3, 12, 3, Plate, 56, false, false, 2, C::Burn, C::Dustbin},
             Case{3, 24, 3, Like, 34, true, true, 1, C::Timer},
             Case{4, 25, 1, Plate, 50, false, true, 1, C::Timer},
             Case{4, 14, 3, Coin, 670, true, false, 2, C::Angry, C::Dustbin},
             Case{5, 15, 1, Coin, 610, false, true, 2, C::Timer, C::Angry},
             Case{5, 27, 3, Coin, 2000, true, false, 1, C::Dustbin},
             Case{5, 25, 1, Plate, 58, false, false, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.restaurant << "/" << c.level << "/" << c.stage);
        const auto goal = StageGoalTable::find(c.restaurant, c.level, c.stage);
        // Stops the test on a missing goal, because the lines below dereference it.
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->kind, c.kind);
        EXPECT_EQ(goal->target, c.target);
        EXPECT_EQ(goal->key, c.key);
        EXPECT_EQ(goal->timer, c.timer);
        EXPECT_EQ(goal->conditionCount, c.conditionCount);
        EXPECT_EQ(goal->conditions[0], c.condition1);
        EXPECT_EQ(goal->conditions[1], c.condition2);
        // A key stage must also be found the other way round: 1/18/1 carries the key, so
        // keyStage(1, 18) has to answer 1. For other stages the row does not say where the key is.
        if (c.key) {
            EXPECT_EQ(StageGoalTable::keyStage(c.restaurant, c.level), c.stage);
        }
    }
}

TEST(StageGoalTable, KnowsNothingOutsideItsLevels) {
    EXPECT_EQ(StageGoalTable::levelCount(0), 0);
    EXPECT_EQ(StageGoalTable::levelCount(6), 0);
    for (int m : {1, 2, 3})
        EXPECT_EQ(StageGoalTable::levelCount(m), 25);
    for (int m : {4, 5})
        EXPECT_EQ(StageGoalTable::levelCount(m), 35);

    // Only the first element names its type and the braced ones take it over. A row breaks one
    // index at a time: 5/35 is a real level, so 0 and 4 fail by the stage alone.
    for (auto [m, l, s] : {std::tuple{0, 1, 1},
                           {6, 1, 1},
                           {-1, 1, 1},
                           {1, 0, 1},
                           {1, 26, 1},
                           {3, 26, 1},
                           {4, 36, 1},
                           {5, -3, 1},
                           {5, 35, 0},
                           {5, 35, 4},
                           {1, 1, -1}}) {
        EXPECT_FALSE(StageGoalTable::find(m, l, s)) << m << "/" << l << "/" << s;
    }
    for (auto [m, l] : {std::pair{0, 1}, {6, 1}, {1, 26}, {4, 36}, {2, 0}}) {
        EXPECT_FALSE(StageGoalTable::keyStage(m, l)) << m << "/" << l;
    }
}

TEST(StageGoalTable, HasEightStagesWithTwoConditionsAndNoClock) {
    std::set<std::tuple<int, int, int>> found;
    for (int m = 1; m <= 5; ++m)
        for (int l = 1; l <= StageGoalTable::levelCount(m); ++l)
            for (int s = 1; s <= 3; ++s) {
                const auto goal = StageGoalTable::find(m, l, s);
                ASSERT_TRUE(goal);
                // 2/11/1 counts, with burn and angry and no timer; 1/18/1 has two conditions too,
                // but one of them is the timer, so it stays out.
                if (goal->conditionCount == 2 && !goal->timer) found.insert({m, l, s});
            }
    // Being sets, both sides compare without regard to the order of the loops, and a difference in
    // either direction fails.
    const std::set<std::tuple<int, int, int>> expected = {{2, 11, 1}, {2, 14, 3}, {3, 11, 1}, {3, 12, 3},
                                                          {3, 14, 3}, {4, 11, 1}, {4, 14, 3}, {5, 14, 3}};
    EXPECT_EQ(found, expected);
}

class LevelTargetFill : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
};

TEST_F(LevelTargetFill, HoldsEveryStagesGoalNumberAndNothingElse) {
    FillLevelTarget();

    int filled = 0;
    // The loops also visit index 0 and the numbers past the last level and stage, where find has
    // no goal and the array must hold 0.
    for (int m = 0; m < 6; ++m)
        for (int l = 0; l < 200; ++l)
            for (int s = 0; s < 10; ++s) {
                const auto goal = StageGoalTable::find(m, l, s);
                EXPECT_EQ(LevelTarget[m][l][s], goal ? goal->target : 0) << m << "/" << l << "/" << s;
                filled += LevelTarget[m][l][s] != 0;
            }
    // Three restaurants with 25 levels and two with 35 make 145 levels, and three stages each make
    // 435. Reaching that number also shows that no stage has a target of 0.
    EXPECT_EQ(filled, 435);

    // the element number is restaurant x 2000 + level x 10 + stage
    rapidjson::Document globals;
    // Parse copies what it keeps, so the document does not depend on the dumped text after this
    // statement.
    globals.Parse(DumpGlobalsJson().c_str());
    const auto& flat = globals["LevelTarget"];
    for (auto [m, l, s, target] : {std::tuple{1, 1, 1, 180},
                                   {1, 25, 3, 2200},
                                   {3, 12, 2, 50},
                                   {4, 35, 1, 60},
                                   {5, 35, 3, 2230},
                                   {1, 26, 1, 0},
                                   {4, 36, 1, 0},
                                   {1, 1, 4, 0}}) {
        // For 3/12/2 the element is 3 x 2000 + 12 x 10 + 2 = 6122, which holds 50.
        EXPECT_EQ(flat[m * 2000 + l * 10 + s].GetInt(), target) << m << "/" << l << "/" << s;
    }
}

}  // namespace
