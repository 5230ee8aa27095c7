// The level-failed goal board: reached and goal numbers around the "/", the condition marks and
// the pulsing mark of a broken condition.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/goals/StageGoalTable.h"
#include "tests/game/popups/PopupTest.h"

namespace {

// Builds the goal board of a failed stage and checks its places, texts, colours and marks. The
// stages come from the real goal table: findStage() returns the first one with the wanted
// property, so the tests name a property and not a fixed level. board() then puts the result of
// the stage into globals, opens the page and hands back the popup's FailBoard. That reference
// belongs to the popup opened last, so each case fetches its own.
struct Stage {
    int restaurant = 0, level = 0, stage = 0;
};

// The first stage of the table that fits.
std::optional<Stage> findStage(const std::function<bool(const StageGoal&)>& fits) {
    // Searches by restaurant, then level, then stage. The predicate is called only for stages that
    // have a goal, so it need not test for a missing one.
    for (int r = 1; r <= 5; ++r)
        for (int l = 1; l <= StageGoalTable::levelCount(r); ++l)
            for (int s = 1; s <= 3; ++s)
                if (auto goal = StageGoalTable::find(r, l, s); goal && fits(*goal)) return Stage{r, l, s};
    // Callers check for this empty result before they use the stage.
    return std::nullopt;
}

class LevelFailedGoalBoardTest : public PopupTest {
protected:
    // The board of a failed stage, built as the level-failed page builds it.
    const LevelFailedGoalBoard& board(Stage s, int reached, bool fail1, bool fail2) {
        select(s.restaurant, s.level, s.stage);
        // The reached number and the two fail flags must be in place before the page is built, as
        // the board is drawn from them.
        DoneTargetValue = reached;
        isCondition1Fail = fail1;
        isCondition2Fail = fail2;
        popup_ = open(3);
        popup_->SetFailTareget();
        return popup_->FailBoard;
    }
    AllAlert* popup_ = nullptr;
};

constexpr engine::Color4B kRed(255, 0, 0, 255);
constexpr engine::Color4B kBrown(158, 48, 40, 255);

TEST_F(LevelFailedGoalBoardTest, LayoutByConditionCount) {
    struct Case {
        int conditions;
        engine::Vec2 goalIcon, slash;
        std::vector<engine::Vec2> icons, marks;
    };
    // A mark sits 3 to the right of its icon and 50 below it: the icon at 351, 195 has its mark at
    // 354, 145. Without conditions the whole row is 10 lower, at 185.
    const Case cases[] = {
        {0, {162, 185}, {268, 185}, {}, {}},
        {1, {123, 195}, {230, 195}, {{351, 195}}, {{354, 145}}},  // "/" at half of the 460-wide panel
        {2, {86, 195}, {180, 195}, {{294, 195}, {365, 195}}, {{297, 145}, {368, 145}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conditions);
        // The layout depends on the number of conditions alone, so the first stage with that
        // number will do.
        const auto stage = findStage([&](const StageGoal& g) { return g.conditionCount == c.conditions; });
        ASSERT_TRUE(stage);
        const LevelFailedGoalBoard& b = board(*stage, 0, false, false);
        ASSERT_NE(b.GoalIcon, nullptr);
        EXPECT_EQ(b.GoalIcon->getPosition(), c.goalIcon);
        EXPECT_EQ(b.GoalIcon->getParent(), popup_->Panel);
        EXPECT_EQ(b.GoalSlashLabel->getString(), "/");
        EXPECT_EQ(b.GoalSlashLabel->getPosition(), c.slash);
        EXPECT_EQ(b.GoalReachedLabel->getPositionY(), c.slash.y);
        // The board counts its conditions from 1, while the lists of the case start at 0. Slots
        // above the stage's number of conditions must stay null.
        for (int k = 1; k <= 2; ++k) {
            if (k > c.conditions) {
                EXPECT_EQ(b.ConditionIcon[k], nullptr);
                EXPECT_EQ(b.ConditionMark[k], nullptr);
                continue;
            }
            EXPECT_EQ(b.ConditionIcon[k]->getPosition(), c.icons[k - 1]);
            EXPECT_EQ(b.ConditionMark[k]->getPosition(), c.marks[k - 1]);
            EXPECT_EQ(b.ConditionMark[k]->getPictureName(), "alert_failed_sign1.png");
        }
    }
}

TEST_F(LevelFailedGoalBoardTest, NumbersAroundTheSlashByDigitCount) {
    struct Case {
        int goal, reached;
        float before, after;
        int size;
        bool red;
    };
    // The gap before the slash follows the digits of the reached number: 15 for one, 25 for two,
    // 32 for three, 39 for five. The gap after it follows the digits of the goal: 25, 34 and 43
    // for two to four. The smaller size 27 comes with the four-digit goal and not with a long
    // reached number, as 12345 of 10 still has 30. Red means the goal was missed; 180 of 180 is
    // brown.
    for (auto c : {Case{10, 3, 15, 25, 30, true}, Case{2250, 57, 25, 43, 27, true},
                   Case{180, 180, 32, 34, 30, false}, Case{10, 12345, 39, 25, 30, false}}) {
        SCOPED_TRACE(testing::Message() << c.goal << " reached " << c.reached);
        const auto stage = findStage([&](const StageGoal& g) { return g.target == c.goal; });
        ASSERT_TRUE(stage);
        const LevelFailedGoalBoard& b = board(*stage, c.reached, false, false);
        // Both numbers are measured from the slash, so the check holds wherever the number of
        // conditions has put it.
        const float x = b.GoalSlashLabel->getPositionX();
        EXPECT_EQ(b.GoalReachedLabel->getString(), std::to_string(c.reached));
        EXPECT_EQ(b.GoalTargetLabel->getString(), std::to_string(c.goal));
        EXPECT_FLOAT_EQ(b.GoalReachedLabel->getPositionX(), x - c.before);
        EXPECT_FLOAT_EQ(b.GoalTargetLabel->getPositionX(), x + c.after);
        EXPECT_EQ(b.GoalReachedLabel->getTextColor(), c.red ? kRed : kBrown);
        EXPECT_EQ(b.GoalTargetLabel->getTextColor(), kBrown);
        EXPECT_EQ(b.GoalSlashLabel->getTextColor(), kBrown);
        // the three labels are set at the size a label of that text and size has
        for (engine::Label* label : {b.GoalReachedLabel, b.GoalSlashLabel, b.GoalTargetLabel}) {
            auto* reference =
                engine::Label::createWithTTF(label->getString(), "Arial_Rounded_MT_Bold.ttf", c.size);
            EXPECT_EQ(label->getContentSize(), reference->getContentSize()) << label->getString();
        }
    }
}

TEST_F(LevelFailedGoalBoardTest, ABrokenConditionPulses) {
    struct Case {
        int conditions;
        bool fail1, fail2;
        bool broken1, broken2;
    };
    // A fail flag counts only if the stage has that condition. With one condition the second flag
    // marks nothing, and with none both flags are ignored.
    for (auto c : {Case{1, false, true, false, false}, Case{1, true, false, true, false},
                   Case{2, true, true, true, true}, Case{2, false, true, false, true},
                   Case{0, true, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.conditions << " " << c.fail1 << c.fail2);
        const auto stage = findStage([&](const StageGoal& g) { return g.conditionCount == c.conditions; });
        ASSERT_TRUE(stage);
        const LevelFailedGoalBoard& b = board(*stage, 1, c.fail1, c.fail2);
        // The first entry is a filler, so that the index matches the board's counting from 1.
        const bool broken[] = {false, c.broken1, c.broken2};
        for (int k = 1; k <= c.conditions; ++k) {
            EXPECT_EQ(b.ConditionMark[k]->getPictureName(),
                      broken[k] ? "alert_failed_sign2.png" : "alert_failed_sign1.png");
            // The one running action is the pulse. A kept condition must have none.
            EXPECT_EQ(b.ConditionMark[k]->getNumberOfRunningActions(), broken[k] ? 1u : 0u);
        }
        if (c.conditions == 0) {
            EXPECT_EQ(b.ConditionMark[1], nullptr);
        }
    }
}

TEST_F(LevelFailedGoalBoardTest, ATimedStageWhoseClockRanOutMarksTheTimer) {
    // The timer takes the first slot on the stage found here, so the first fail flag is the one
    // that marks it.
    const auto stage = findStage([](const StageGoal& g) { return g.timer && g.conditionCount >= 1; });
    ASSERT_TRUE(stage);
    const LevelFailedGoalBoard& b = board(*stage, 0, true, false);
    EXPECT_EQ(b.ConditionIcon[1]->getPictureName(), "alert_start_icon1.png");
    EXPECT_EQ(b.ConditionMark[1]->getPictureName(), "alert_failed_sign2.png");
}

}  // namespace
