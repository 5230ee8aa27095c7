// The clock of a timed stage stands while a broken condition's note is up: on the first timed
// stage with the Angry condition, customer 1 is left until it turns angry.

#include <gtest/gtest.h>

#include "game/goals/StageGoalTable.h"
#include "game/restaurants/donut/Donut.h"
#include "game/restaurants/sandwich/Sandwich.h"
#include "game/restaurants/steak/Steak.h"
#include "tests/game/restaurants/RestaurantFixture.h"

namespace {

// Runs one test body against Steak, Donut and Sandwich, with each fixture in turn as the base
// class. The body looks up a stage in the goal table, opens it, serves nobody until BlackScreen
// shows, and then compares HeaderCounter before and after three more seconds of play.
template <class T>
class ClockUnderNoteTest : public T {};

struct SteakStages : RestaurantTest<Steak, 2, 25> {};
struct DonutStages : RestaurantTest<Donut, 3, 50> {};
struct SandwichStages : RestaurantTest<Sandwich, 5, 110> {};

using Restaurants = testing::Types<SteakStages, DonutStages, SandwichStages>;
TYPED_TEST_SUITE(ClockUnderNoteTest, Restaurants);

// The loop variables are the caller's own references, so on true they hold the match. On false
// they have run past the table's last level and must not be used.
template <int kRestaurant>
bool FirstTimedAngryStage(int& level, int& stage) {
    for (level = 2; level <= StageGoalTable::levelCount(kRestaurant); ++level)
        for (stage = 1; stage <= 3; ++stage) {
            const auto goal = StageGoalTable::find(kRestaurant, level, stage);
            // Both slots are read next, so a stage with fewer than two conditions is skipped
            // first. The order counts too: Timer in slot 0, Angry in slot 1.
            if (!goal || goal->conditionCount < 2) continue;
            if (goal->conditions[0] == LevelCondition::Timer && goal->conditions[1] == LevelCondition::Angry)
                return true;
        }
    return false;
}

TYPED_TEST(ClockUnderNoteTest, TheClockStandsUnderTheConditionNote) {
    for (const char* key : {"isHintDone1", "isLimeHintDone", "isHintDone2", "isCreamHintDone", "isHintDone4",
                            "isICHintDone", "isSauceHintDone"})
        this->game().setBool(key, true);
    constexpr int kRestaurant = std::is_same_v<TypeParam, SteakStages>   ? 2
                                : std::is_same_v<TypeParam, DonutStages> ? 3
                                                                         : 5;
    int level = 0, stage = 0;
    ASSERT_TRUE(FirstTimedAngryStage<kRestaurant>(level, stage));
    SCOPED_TRACE(testing::Message() << level << "/" << stage);
    auto* scene = this->startedStage(level, stage);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(this->runUntil([&] { return scene->BlackScreen->isVisible(); }, 45));
    const int counter = scene->HeaderCounter;
    // A counter already at 0 might have nothing left to count, and the equality below would then
    // prove little.
    EXPECT_GT(counter, 0);
    this->game().run(3);
    EXPECT_TRUE(scene->BlackScreen->isVisible());
    EXPECT_EQ(scene->HeaderCounter, counter);
}

}  // namespace
