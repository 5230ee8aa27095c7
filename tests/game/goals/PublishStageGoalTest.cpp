/*
 * Checks how PublishStageGoal turns the selected restaurant, level and stage into the shared goal
 * flags and into the members of the popup that calls it. A test selects a stage through the shared
 * level numbers, calls SetCommonTarget, then compares a snapshot of the flags and the popup's
 * KeyStarNo. The selection has to be written before the call, because the call receives only the
 * popup's own members. Flags are filled with wrong values first, so that a cleared flag proves a
 * write.
 */
#include "game/goals/PublishStageGoal.h"

#include <gtest/gtest.h>

#include "game/app/GameState.h"

namespace {

// What a popup holds of the goal: its own members, the rest are the shared flags.
struct Popup {
    int DigitShiftLeft[5] = {};
    int DigitShiftRight[5] = {};
    int KeyStarNo = 0;

    void SetCommonTarget() { PublishStageGoal(DigitShiftLeft, DigitShiftRight, KeyStarNo); }
};

struct Published {
    bool coin, plate, like, key, timer;
    int conditionNo;
    // Compares member by member, which lets EXPECT_EQ check the whole snapshot at once.
    bool operator==(const Published&) const = default;
};

Published published() {
    return {isCoinTarget, isPlateTarget, isLikeTarget, isKeyLevel, isTimer, ConditionNo};
}

// GoogleTest finds this operator through the type's namespace and prints named flags on a failure
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Published& p) {
    return out << "coin " << p.coin << " plate " << p.plate << " like " << p.like << " key " << p.key
               << " timer " << p.timer << " conditions " << p.conditionNo;
}

class PublishStageGoalTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }

    // Selects a stage after leaving every flag set, so only what the call writes remains.
    void select(int restaurant, int level, int stage) {
        isCoinTarget = isPlateTarget = isLikeTarget = isKeyLevel = isTimer = true;
        ConditionNo = 2;
        MainLevelNumber = restaurant;
        LevelNumber = level;
        SubLevelNumber = stage;
    }

    Popup popup;
};

TEST_F(PublishStageGoalTest, PublishesTheSelectedStage) {
    struct Case {
        int restaurant, level, stage;
        Published expected;
        int keyStarNo;
    };
    // KeyStarNo belongs to the level, while the key flag belongs to the stage: it is set just
    // where the stage equals KeyStarNo. 5/27/3 has star 3 and the flag, 1/8/3 has star 1 and no
    // flag.
    for (auto c : {
             Case{1, 1, 1, {true, false, false, true, false, 0}, 1},
             Case{1, 18, 1, {false, true, false, true, true, 2}, 1},
             Case{1, 8, 3, {true, false, false, false, true, 1}, 1},
             Case{4, 25, 1, {false, true, false, false, true, 1}, 2},
             Case{5, 15, 1, {true, false, false, false, true, 2}, 2},
             Case{5, 27, 3, {true, false, false, true, false, 1}, 3},
             Case{5, 25, 1, {false, true, false, false, false, 0}, 2},
             Case{3, 24, 2, {true, false, false, false, false, 1}, 3},
             Case{2, 2, 3, {false, false, true, false, false, 0}, 1},
         }) {
        SCOPED_TRACE(testing::Message() << c.restaurant << "/" << c.level << "/" << c.stage);
        select(c.restaurant, c.level, c.stage);
        popup.SetCommonTarget();
        EXPECT_EQ(published(), c.expected);
        EXPECT_EQ(popup.KeyStarNo, c.keyStarNo);
    }
}

TEST_F(PublishStageGoalTest, FillsTheDigitShiftsOfThePopup) {
    select(1, 1, 1);
    popup.SetCommonTarget();
    const int left[5] = {0, 15, 25, 32, 39};
    const int right[5] = {0, 17, 25, 34, 43};
    // The index is the number of digits, so slot 0 has no meaning here and the loop starts at 1.
    for (int digits = 1; digits <= 4; ++digits) {
        EXPECT_EQ(popup.DigitShiftLeft[digits], left[digits]) << digits;
        EXPECT_EQ(popup.DigitShiftRight[digits], right[digits]) << digits;
    }
}

TEST_F(PublishStageGoalTest, AStageOutsideTheLevelClearsTheGoalButSetsTheKeyStar) {
    for (int stage : {0, 4, -1, 10}) {
        SCOPED_TRACE(stage);
        // Starts from 0, so the 3 expected below must come from the call. It depends on level 1/2
        // alone, which exists even though the stage does not.
        popup.KeyStarNo = 0;
        select(1, 2, stage);
        popup.SetCommonTarget();
        EXPECT_EQ(published(), (Published{false, false, false, false, false, 0}));
        EXPECT_EQ(popup.KeyStarNo, 3);
    }
}

TEST_F(PublishStageGoalTest, ALevelOutsideTheTableClearsTheGoalAndTheKeyStar) {
    // Stage 1 is valid, so restaurant or level alone causes the miss. 26 and 36 are one past the
    // last levels of their restaurants.
    for (auto [restaurant, level] :
         {std::pair{1, 26}, {3, 26}, {4, 36}, {6, 1}, {0, 1}, {1, 0}, {-2, 5}, {2, 200}}) {
        SCOPED_TRACE(testing::Message() << restaurant << "/" << level);
        popup.KeyStarNo = 2;
        select(restaurant, level, 1);
        popup.SetCommonTarget();
        EXPECT_EQ(published(), (Published{false, false, false, false, false, 0}));
        EXPECT_EQ(popup.KeyStarNo, 0);
    }
}

TEST_F(PublishStageGoalTest, LeavesNoTraceOfTheStageBefore) {
    select(1, 16, 2);  // coins, key, clock and two conditions
    popup.SetCommonTarget();
    EXPECT_EQ(published(), (Published{true, false, false, true, true, 2}));

    // Assigned directly instead of through select, which would refill the flags. The coin, key,
    // timer and condition values of 1/16/2 are still in place, and this call has to clear them
    // itself.
    MainLevelNumber = 1, LevelNumber = 1, SubLevelNumber = 2;  // dishes, nothing else
    popup.SetCommonTarget();
    EXPECT_EQ(published(), (Published{false, true, false, false, false, 0}));
    EXPECT_EQ(popup.KeyStarNo, 1);
}

}  // namespace
