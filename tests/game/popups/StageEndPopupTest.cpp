// The one door to the popups and the end of a stage through it: what a restaurant will call when a
// stage is judged.

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "game/goals/StageResult.h"
#include "game/popups/AlertKind.h"
#include "game/popups/OpenPopup.h"
#include "tests/game/popups/PopupTest.h"

namespace {

// Opens popups over a bare scene and checks the popup node together with the globals that go with
// it. Each test starts from SetUp, which resets the shared state, then opens a popup on owner_ and
// looks at its tag, at AlertNo and at the stage numbers. A popup that is already up makes a
// further open return false, and such a refused call must leave the globals as they were. Label
// texts are read after one game step.
class StageEndPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        owner_ = freshScene();
        RingIndex = 0;
        select(1, 3, 2, 3);
        isDoubleCoinBoosterActive = false;
    }
    engine::Node* owner_ = nullptr;
};

TEST_F(StageEndPopupTest, OnePopupAtATimeUnderTheTagAndZOrder) {
    EXPECT_FALSE(IsPopupOpen(owner_));
    ASSERT_TRUE(OpenPopup(owner_, AlertKind::Shop));
    EXPECT_TRUE(IsPopupOpen(owner_));
    engine::Node* popup = owner_->getChildByTag(AlertTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), AlertZOrder);
    EXPECT_EQ(AlertNo, static_cast<int>(AlertKind::Shop));

    // The popup already under AlertTag blocks the second open, so both AlertNo and the node must
    // still be those of the shop.
    EXPECT_FALSE(OpenPopup(owner_, AlertKind::Settings));
    EXPECT_EQ(AlertNo, static_cast<int>(AlertKind::Shop));
    EXPECT_EQ(owner_->getChildByTag(AlertTag), popup);
}

TEST_F(StageEndPopupTest, AShortStageFillsTheFailedBoard) {
    const StageResult result{.won = false, .reached = 7, .coins = 120, .condition1Broken = true};
    isCondition2Fail = true;  // a mark the result does not carry is cleared
    ASSERT_TRUE(OpenStageEndPopup(owner_, result));
    game().step();
    EXPECT_EQ(AlertNo, static_cast<int>(AlertKind::LevelFailed));
    EXPECT_EQ(DoneTargetValue, 7);
    EXPECT_EQ(TotalLocalCoin, 120);
    EXPECT_TRUE(isCondition1Fail);
    EXPECT_FALSE(isCondition2Fail);
    AllAlert* popup = popupUp();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->FailBoard.GoalReachedLabel, nullptr);
    EXPECT_EQ(popup->FailBoard.GoalReachedLabel->getString(), "7");
}

TEST_F(StageEndPopupTest, AWonStageShowsItsCoins) {
    ASSERT_TRUE(OpenStageEndPopup(owner_, {.won = true, .reached = 300, .coins = 310}));
    game().step();
    EXPECT_EQ(AlertNo, static_cast<int>(AlertKind::LevelDone));
    AllAlert* popup = popupUp();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->CoinLabel, nullptr);
    EXPECT_EQ(popup->CoinLabel->getString(), "310");
    EXPECT_EQ(DoneTargetValue, 300);
}

TEST_F(StageEndPopupTest, NothingIsPublishedWhileAPopupIsUp) {
    ASSERT_TRUE(OpenPopup(owner_, AlertKind::Pause));
    // These marks differ from the 9 in the refused result, so a write made before the refusal
    // would show.
    DoneTargetValue = 1;
    TotalLocalCoin = 2;
    EXPECT_FALSE(
        OpenStageEndPopup(owner_, {.won = false, .reached = 9, .coins = 9, .condition2Broken = true}));
    EXPECT_EQ(AlertNo, static_cast<int>(AlertKind::Pause));
    EXPECT_EQ(DoneTargetValue, 1);
    EXPECT_EQ(TotalLocalCoin, 2);
    EXPECT_FALSE(isCondition2Fail);
}

}  // namespace
