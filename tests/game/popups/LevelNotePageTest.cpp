// The chef's note that opens a stage: what it shows, when it ends, and that it starts the stage once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/goals/StageGoalTable.h"
#include "tests/game/popups/LevelFlowTest.h"

namespace {

// Follows the note from opening to its own end, which raises isLevelStart for the restaurant to
// take. The number of conditions decides how long the note stays and where its elements rest, so
// selectStageWith() looks up a stage by that number before open(11) shows the note. Because
// isLevelStart is a global, tests clear it before they watch for it.
class LevelNotePageTest : public LevelFlowTest {
protected:
    // Selects the first Burger stage whose goal has `conditions` conditions.
    bool selectStageWith(int conditions) {
        // Goes through the 25 Burger levels in order and selects the first stage that fits. If
        // none fits, the selection stays as it was and the caller's assertion stops the test.
        for (int level = 1; level <= 25; ++level)
            for (int stage = 1; stage <= 3; ++stage) {
                const auto goal = StageGoalTable::find(1, level, stage);
                if (!goal || goal->conditionCount != conditions) continue;
                select(1, level, stage, level);
                return true;
            }
        return false;
    }
};

TEST_F(LevelNotePageTest, TheNoteEndsByItselfAfterItsShowTimeAndStartsTheStageOnce) {
    struct Case {
        int conditions;
        double showTime;
    };
    // The note stays longer with more to read: 1.1 s more for the first condition and 0.9 s more
    // for the second. Each end is checked from both sides, for the first case at 3.1 s and at 3.25
    // s.
    for (const Case& c : {Case{0, 3.2}, Case{1, 4.3}, Case{2, 5.2}}) {
        SCOPED_TRACE(c.conditions);
        ASSERT_TRUE(selectStageWith(c.conditions));
        isLevelStart = false;
        AllAlert* popup = open(11);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(ConditionNo, c.conditions);
        int shownConditions = 0;
        for (engine::Node* child : popup->Panel->getChildren()) {
            const std::string picture = child->getPictureName();
            // Icons 2, 3 and 4 stand for the goal, so each other start_icon picture on the panel
            // counts as a condition.
            if (picture.starts_with("start_icon") && picture != "start_icon2.png" &&
                picture != "start_icon3.png" && picture != "start_icon4.png")
                ++shownConditions;
        }
        EXPECT_EQ(shownConditions, c.conditions);
        game().run(c.showTime - 0.1);
        EXPECT_FALSE(isLevelStart);
        EXPECT_EQ(popupUp(), popup);
        game().run(0.15);
        EXPECT_TRUE(isLevelStart);
        EXPECT_EQ(popupUp(), nullptr);
        EXPECT_EQ(AlertNo, 11);
        isLevelStart = false;  // the restaurant takes it
        // Two more seconds after the flag was taken show that the note does not raise it a second
        // time.
        game().run(2.0);
        EXPECT_FALSE(isLevelStart);
    }
}

TEST_F(LevelNotePageTest, TheGoalRestsAtItsPlaceAndTheNumberGrowsToTheRight) {
    struct Case {
        int conditions;
        float iconX, numberX;
    };
    for (auto c : {Case{0, 462, 519}, Case{2, 379, 442}}) {
        SCOPED_TRACE(c.conditions);
        ASSERT_TRUE(selectStageWith(c.conditions));
        // Read after the stage is selected, because the three indexes are globals that name the
        // selected stage.
        const int target = LevelTarget[MainLevelNumber][LevelNumber][SubLevelNumber];
        AllAlert* popup = open(11);
        engine::Label* number = nullptr;
        engine::Node* icon = nullptr;
        for (engine::Node* child : popup->Panel->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) number = label;
            const std::string picture = child->getPictureName();
            if (picture == "start_icon2.png" || picture == "start_icon3.png" || picture == "start_icon4.png")
                icon = child;
        }
        ASSERT_NE(number, nullptr);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(target));
        // The anchor is the middle of the left edge, so a longer number grows to the right and its
        // distance to the icon stays the same.
        EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_EQ(icon->getPosition(), engine::Vec2(-c.iconX, 100));  // waiting left of the board
        game().run(1.9);                                              // every element has arrived and shaken
        EXPECT_EQ(icon->getPosition(), engine::Vec2(c.iconX, 100));
        EXPECT_EQ(number->getPosition(), engine::Vec2(c.numberX, 100));
        // A rotation of 0 shows that the shaking ends upright.
        EXPECT_EQ(icon->getRotation(), 0);
    }
}

TEST_F(LevelNotePageTest, TapsDuringTheNoteChangeNothing) {
    ASSERT_TRUE(selectStageWith(0));
    isLevelStart = false;
    AllAlert* popup = open(11);
    game().run(0.5);
    // These taps come at 0.5 s, while the note would end by itself only at 3.2 s, so a popup gone
    // here would have been closed by a tap.
    for (float x : {100.f, 512.f, 900.f})
        game().tap(x, 384);
    EXPECT_EQ(popupUp(), popup);
    EXPECT_FALSE(isLevelStart);
}

}  // namespace
