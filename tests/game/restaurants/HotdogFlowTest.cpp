// The Hotdog stage's flow: the clock, the continue offers and their answers, the fail conditions
// and their slots, what stops under the condition note, the exit panel and the progress keys.

#include <string>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/Settings.h"
#include "tests/game/restaurants/HotdogFixture.h"

namespace {

class HotdogFlowTest : public HotdogTest {
protected:
    static std::string counter(const Hotdog* h) { return h->Header.HeaderCounterLabel->getString(); }
    static float boardY(const Hotdog* h) { return h->Header.HeaderBoard->getPositionY(); }

    // Lets the stage run out unserved, up to the continue offer taking taps.
    void upToTheOffer() {
        ASSERT_TRUE(runUntil([] { return isLevelFail; }, 400));
        game().run(1.1);
        ASSERT_TRUE(AlertNo == 13 || AlertNo == 14) << AlertNo;
        game().run(0.8);
    }
};

// L4 S2, 30 s: the clock counts down, the board drops with 3 s left, the offer of time comes at 0
// over a paused kitchen; declined, the stage is lost at once and level failed takes a life.
TEST_F(HotdogFlowTest, TheClockOfATimedStageAndADeclinedOffer) {
    tutorialsDone();
    Hotdog* h = startedStage(4, 2);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(counter(h), "30");
    game().run(10.02);
    EXPECT_EQ(counter(h), "20");
    EXPECT_FLOAT_EQ(boardY(h), 750);
    ASSERT_TRUE(runUntil([&] { return h->HeaderCounter == 3; }, 20));
    game().run(1.05);
    EXPECT_FLOAT_EQ(boardY(h), 688);
    ASSERT_TRUE(runUntil([&] { return h->HeaderCounter == 0; }, 3));
    EXPECT_TRUE(isCondition1Fail);
    EXPECT_TRUE(isLevelFail);
    game().run(1.05);
    EXPECT_EQ(AlertNo, 14);
    const float patience = h->Customers.PatiencePercent(4);
    game().run(2);
    EXPECT_FLOAT_EQ(h->Customers.PatiencePercent(4), patience);
    EXPECT_EQ(counter(h), "0");

    declineOfferAndFail(h);
}

// Every answer of the offer: the counter it shows, the board back home in 0.1 s, one clock; a
// second loss goes to level failed.
TEST_F(HotdogFlowTest, TheAnswersOfTheOffer) {
    tutorialsDone();
    struct Case {
        int level, stage;
        bool video;
        const char* shown;
    };
    const Case cases[] = {
        {1, 1, true, "1"},
        {1, 1, false, "3"},
        {4, 2, true, "10"},
        {4, 2, false, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage << " " << c.shown);
        game().setInt("TotalDiamond", 100);
        Hotdog* h = startedStage(c.level, c.stage);
        ASSERT_NE(h, nullptr);
        upToTheOffer();
        if (c.video)
            watchOfferVideo();
        else
            ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));
        game().step();
        game().step();
        EXPECT_EQ(h->getChildByTag(AlertTag), nullptr);
        EXPECT_FALSE(isLevelFail);
        EXPECT_EQ(counter(h), c.shown);
        game().run(0.1);
        EXPECT_FLOAT_EQ(boardY(h), 750);
        const int n = h->RegularCustomers();
        if (isTimer) {
            EXPECT_FALSE(isCondition1Fail);
            const int seconds = std::stoi(c.shown);
            game().run(1.0);
            EXPECT_EQ(h->HeaderCounter, seconds - 1);  // one tick a second
            game().run(1.0);
            EXPECT_EQ(h->HeaderCounter, seconds - 2);
        } else {
            EXPECT_EQ(h->AddedCustomerCount, std::stoi(c.shown));
            EXPECT_EQ(h->Customers.ArrivalOrder[h->Customers.ArrivalCount], n + 1);
        }
        ASSERT_TRUE(runUntil([] { return isLevelFail; }, 150));
        game().run(1.1);
        EXPECT_EQ(AlertNo, 3);
    }
}

// Answers that come while no offer waits for them change nothing and are dropped.
TEST_F(HotdogFlowTest, ContinueFlagsWithoutTheirOfferAreDropped) {
    tutorialsDone();
    for (int level : {1, 4}) {
        SCOPED_TRACE(level);
        Hotdog* h = startedStage(level, level == 1 ? 1 : 2);
        ASSERT_NE(h, nullptr);
        game().run(3);
        const std::string shown = counter(h);
        isCustomerAdd_UseDiamond = true;
        isTimeFinish = true;
        isOutOfTime_Ch_Close = true;
        game().step();
        EXPECT_FALSE(isCustomerAdd_UseDiamond);
        EXPECT_FALSE(isTimeFinish);
        EXPECT_FALSE(isOutOfTime_Ch_Close);
        EXPECT_EQ(h->AddedCustomerCount, 0);
        EXPECT_EQ(counter(h), shown);
        game().run(1.5);
        EXPECT_FALSE(isLevelFail);
        EXPECT_FALSE(isLevelDone);
        EXPECT_EQ(h->getChildByTag(AlertTag), nullptr);
    }
}

// A broken condition marks its stage's slot; on a timed stage the clock stands under the note, and
// a tap on the note loses the stage without an offer.
TEST_F(HotdogFlowTest, ABrokenConditionMarksItsSlotAndTheNoteHoldsTheClock) {
    tutorialsDone();
    struct Case {
        int level, stage;
        bool burn;  // a sausage left to burn, else customer 1 left to turn angry
        bool slot1, slot2;
    };
    const Case cases[] = {
        {9, 1, false, false, true},
        {14, 3, false, true, false},
        {11, 1, true, true, false},
        {11, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage << (c.burn ? " burn" : " angry"));
        Hotdog* h = startedStage(c.level, c.stage);
        ASSERT_NE(h, nullptr);
        if (c.burn) {
            tapNode(h->SausageTray);
            ASSERT_TRUE(runUntil([&] { return h->FryerSausages[1]->getName() == "TikkiBurn"; }, 18));
            EXPECT_EQ(h->FailLabel->getString(), "Don't burn out food.");
        } else {
            game().run(30.9);  // customer 1 sat 1 s in: 30 s later it turns angry
            EXPECT_FALSE(h->BlackScreen->isVisible());
            game().run(0.2);
            EXPECT_EQ(h->FailLabel->getString(), "Keep customers happy and let nobody leaves.");
        }
        ASSERT_TRUE(h->BlackScreen->isVisible());
        EXPECT_TRUE(h->FailNote->isVisible());
        EXPECT_EQ(isCondition1Fail, c.slot1);
        EXPECT_EQ(isCondition2Fail, c.slot2);
        const int seconds = h->HeaderCounter;
        game().run(10);
        EXPECT_EQ(h->HeaderCounter, seconds);
        EXPECT_FALSE(isLevelFail);
        EXPECT_EQ(h->getChildByTag(AlertTag), nullptr);

        const int lives = Settings().getIntegerForKey("TotalLife");
        tapNode(h->BlackScreen);
        EXPECT_FALSE(h->BlackScreen->isVisible());
        EXPECT_TRUE(isLevelFail);
        game().run(0.25);
        EXPECT_EQ(AlertNo, 3);
        EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), lives - 1);
    }
}

// Under the condition note the kitchen stands: customers, the fryer's and the fries' bars and the
// kettle with its bar.
TEST_F(HotdogFlowTest, TheNotePausesTheKitchen) {
    tutorialsDone();
    game().setInt("Hotdog_FriesBoxNo", 1);
    Hotdog* h = startedStage(19, 3);  // Angry; customer 1 orders fries, customer 2 a hot dog and two teas
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->Customers.OrderIcon[2][2]->getName(), "Juice");
    game().run(28);
    tapNode(h->Glasses[1]);  // served to customer 2: the kettle boils again
    game().run(1);
    tapNode(h->FriesFryer);
    tapNode(h->SausageTray);
    ASSERT_TRUE(runUntil([&] { return h->BlackScreen->isVisible(); }, 3));
    const float sausage = h->FryerBars[1]->getPercentage();
    EXPECT_GT(sausage, 0);
    EXPECT_LT(sausage, 100);
    const float fries = h->FriesProgressBar->getPercentage();
    const float tea = h->JuiceProgressBar->getPercentage();
    const float kettle = h->JuiceMachineSprite->getScaleX();
    const float patience = h->Customers.PatiencePercent(2);
    EXPECT_GT(fries, 0);
    EXPECT_LT(fries, 100);
    EXPECT_GT(tea, 0);
    EXPECT_LT(tea, 100);
    for (int frame = 0; frame < 120; ++frame) {
        game().step();
        ASSERT_FLOAT_EQ(h->JuiceMachineSprite->getScaleX(), kettle);
    }
    EXPECT_FLOAT_EQ(h->FryerBars[1]->getPercentage(), sausage);
    EXPECT_FLOAT_EQ(h->FriesProgressBar->getPercentage(), fries);
    EXPECT_FLOAT_EQ(h->JuiceProgressBar->getPercentage(), tea);
    EXPECT_FLOAT_EQ(h->Customers.PatiencePercent(2), patience);
}

// L1 S1 left unserved while the exit panel is up: the offer opens once the panel has closed.
TEST_F(HotdogFlowTest, AStageLostUnderTheExitPanelOffersOnceItCloses) {
    tutorialsDone();
    Hotdog* h = startedStage(1, 1);
    ASSERT_NE(h, nullptr);
    const int n = h->RegularCustomers();
    ASSERT_TRUE(runUntil([&] { return h->CustomersDone == n - 1; }, 400));
    game().keyBack();
    game().step();
    ASSERT_NE(h->getChildByTag(AlertTag), nullptr);
    ASSERT_TRUE(runUntil([] { return isLevelFail; }, 60));
    game().run(2);
    EXPECT_NE(AlertNo, 13);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));  // the panel's close
    game().run(1);
    EXPECT_EQ(AlertNo, 13);
}

}  // namespace
