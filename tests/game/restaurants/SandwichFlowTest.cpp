// The Sandwich's stage flow on the shared frame: clock, continue offers, judgement, conditions
// and their slots from the goal table, progress keys.

#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "game/app/Settings.h"
#include "tests/game/restaurants/SandwichFixture.h"

namespace {

// Every test here opens its stage with startedStage, which clears isOneTime and steps until the
// goal note has closed, so the waits below count from the stage's first frame. The outcome is then
// read from the condition flags, isLevelFail and AlertNo.
class SandwichFlowTest : public SandwichTest {
protected:
    std::string counter(const Sandwich* s) { return s->Header.HeaderCounterLabel->getString(); }
};

TEST_F(SandwichFlowTest, TimedStageClockOfferAndTheSecondShortfall) {
    tutorialsDone();
    game().setInt("TotalDiamond", 100);
    Sandwich* s = startedStage(4, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(counter(s), "35");
    // The 35 s clock needs 32 s to reach 3, so a limit of 40 s leaves room without hiding a
    // stopped clock.
    ASSERT_TRUE(runUntil([&] { return s->HeaderCounter == 3; }, 40));
    game().run(1.05);
    EXPECT_FLOAT_EQ(s->Header.HeaderBoard->getPositionY(), 688 * scaleY);
    ASSERT_TRUE(runUntil([&] { return s->HeaderCounter == 0; }, 4));
    EXPECT_TRUE(isCondition1Fail);  // the clock is slot 1
    game().run(1.9);
    ASSERT_EQ(AlertNo, 14);
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));  // 30 s for diamonds
    // Two frames are enough for the bought time to reach the label and too few for a second to
    // tick off, so it must read exactly 30.
    game().step();
    game().step();
    EXPECT_EQ(counter(s), "30");
    EXPECT_FALSE(isCondition1Fail);
    game().run(0.2);
    EXPECT_FLOAT_EQ(s->Header.HeaderBoard->getPositionY(), 750 * scaleY);
    // Read after the first offer is settled, so the difference below is the cost of the second
    // shortfall alone.
    const int lives = Settings().getIntegerForKey("TotalLife");
    ASSERT_TRUE(runUntil([] { return isLevelFail; }, 32));
    game().run(1.1);
    EXPECT_EQ(AlertNo, 3);  // no second offer
    EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), lives - 1);
}

// Nobody is served, so the stage is lost by customers leaving. The first pass gets its offer
// directly; the second has the exit panel open at that moment.
TEST_F(SandwichFlowTest, ALostCustomerStageOffersCustomersAndADeclineFails) {
    tutorialsDone();
    for (bool panel : {false, true}) {
        SCOPED_TRACE(panel);
        Sandwich* s = startedStage(1, 1);
        ASSERT_NE(s, nullptr);
        if (panel) {
            // Stage 1/1 counts eight customers, so after seven the panel opens shortly before the
            // loss.
            ASSERT_TRUE(runUntil([&] { return s->CustomersDone == 7; }, 300));
            game().keyBack();  // the exit panel stands when the stage is lost
            game().step();
        }
        ASSERT_TRUE(runUntil([] { return isLevelFail; }, 300));
        game().run(1.1);
        if (panel) {
            // The offer must not open over the panel; it follows within 1.1 s of the panel
            // closing.
            EXPECT_NE(AlertNo, 13);
            ASSERT_TRUE(game().tapSprite("alert_close.png"));
            game().run(1.1);
        }
        ASSERT_EQ(AlertNo, 13);
        game().run(0.8);
        const int lives = Settings().getIntegerForKey("TotalLife");
        ASSERT_TRUE(game().tapSprite("alert_close.png"));
        game().run(1.5);
        EXPECT_EQ(AlertNo, 3);
        EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), lives - 1);
    }
}

TEST_F(SandwichFlowTest, ConditionsMarkTheSlotsOfTheGoalTable) {
    tutorialsDone();
    struct Case {
        int level, stage;
        bool burnt;  // throw a burnt sandwich; else wait for an angry customer
        int slot;
        const char* text;
    };
    // The table supplies the slot: a leaving customer marks slot 1 on 3/1 but slot 2 on the timed
    // stage 25/3.
    const Case cases[] = {
        {3, 1, false, 1, "Keep customers happy and let nobody leaves."},
        {25, 3, false, 2, "Keep customers happy and let nobody leaves."},
        {9, 3, true, 1, "Don't throw away food in this level."},
        {27, 3, true, 1, "Don't throw away food in this level."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage);
        Sandwich* s = startedStage(c.level, c.stage);
        ASSERT_NE(s, nullptr);
        if (c.burnt) {
            tapNode(s->breadStack);
            // A first-level grill cooks in 5 s and burns 12 s later, so 17 s fit in the limit of
            // 20.
            ASSERT_TRUE(runUntil([&] { return s->rawSandwich[1]->getName() == "TikkiBurn"; }, 20));
            tapNode(s->rawSandwich[1]);
        }
        // 45 s covers the slower case, an unserved customer who leaves 40 s after sitting down.
        ASSERT_TRUE(runUntil([&] { return s->BlackScreen->isVisible(); }, 45));
        // Both flags are compared, so marking the wrong slot fails as surely as marking none.
        EXPECT_EQ(isCondition1Fail, c.slot == 1);
        EXPECT_EQ(isCondition2Fail, c.slot == 2);
        EXPECT_EQ(s->FailLabel->getString(), c.text);
    }
    // a tap on the dim screen: level failed 0.2 s later
    game().run(0.5);
    // Uses the last case's stage, whose dim screen is still up.
    game().tap(512, 100);
    game().run(0.1);
    EXPECT_NE(AlertNo, 3);
    game().run(0.2);
    EXPECT_EQ(AlertNo, 3);
}

// A replay under a later level keeps it; its level-done popup waits for the exit panel.
TEST_F(SandwichFlowTest, AReplaysWinWaitsForTheExitPanel) {
    tutorialsDone();
    engine::SavedSettings& st = Settings();
    // Level 1 here is map level 111, so a saved 120 makes this stage a replay.
    st.setIntegerForKey("WhichLevel", 120);
    st.setIntegerForKey("LevelValue111", 2);
    Sandwich* s = startedStage(1, 1);
    ASSERT_NE(s, nullptr);
    game().keyBack();
    game().step();
    // Setting the coins to the target and judging directly gives a win without playing the stage.
    TotalLocalCoin = s->TargetValue;
    s->StageJudgement();
    EXPECT_EQ(st.getIntegerForKey("WhichLevel"), 120);
    game().run(1.5);
    EXPECT_NE(AlertNo, 2);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(1.1);
    EXPECT_EQ(AlertNo, 2);
}

TEST_F(SandwichFlowTest, PauseStopsTheKitchen) {
    tutorialsDone();
    game().setInt("Sandwich_IceCreamMachineNo", 1);
    Sandwich* s = startedStage(5, 2);
    ASSERT_NE(s, nullptr);
    // the cups fill from the start; bread on the grill, the mix in the freezer
    tapNode(s->breadStack);
    tapNode(s->iceLiquid);
    // 2.5 s is about half of the 5 s that grill and freezer take, so their bars are strictly
    // between empty and full and can show both a stop and a restart.
    game().run(2.5);
    ASSERT_TRUE(s->isFreezerRunning);
    const engine::ProgressBar* bars[] = {s->panTimerBar[1], s->coffeeTimerBar[1], s->freezerTimerBar,
                                         s->Customers.PatienceBar[1]};
    float before[4];
    for (int i = 0; i < 4; ++i) {
        before[i] = bars[i]->getPercentage();
        EXPECT_GT(before[i], 0) << i;
        EXPECT_LT(before[i], 100) << i;
    }
    s->PauseAction();
    game().run(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(bars[i]->getPercentage(), before[i]) << i;
    s->ResumeAction();
    game().run(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(bars[i]->getPercentage(), before[i]) << i;
}

}  // namespace
