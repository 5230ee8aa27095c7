// The Steak stage's flow: the clock and its continue offer, its conditions and their slots, the
// fail note, the exit panel's pause, the level-1 and lime tutorials and the progress keys of a win.

#include <string>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "tests/game/restaurants/SteakFixture.h"

namespace {

class SteakFlowTest : public SteakTest {
protected:
    static std::string counter(const Steak* s) { return s->Header.HeaderCounterLabel->getString(); }
};

TEST_F(SteakFlowTest, TimedStageClockOfferAndTheNextLoss) {
    tutorialsDone();
    game().setInt("TotalDiamond", 100);
    Steak* s = startedStage(4, 2);
    ASSERT_NE(s, nullptr);
    const double start = game().elapsed();
    EXPECT_EQ(counter(s), "50");
    game().run(1.02);
    EXPECT_EQ(counter(s), "49");
    ASSERT_TRUE(runUntil([&] { return s->Header.HeaderBoard->getPositionY() == 688 * scaleY; }, 48));
    EXPECT_LE(game().elapsed() - start, 48.1);
    ASSERT_TRUE(runUntil([&] { return s->HeaderCounter == 0; }, 3));
    EXPECT_TRUE(isCondition1Fail);  // the clock is slot 1
    EXPECT_FALSE(isCondition2Fail);
    ASSERT_TRUE(runUntil([] { return AlertNo == 14; }, 1.1));
    EXPECT_NEAR(game().elapsed() - start, 51, 0.1);
    game().run(0.8);  // the offer's opening, after which it takes taps
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));  // 30 s for 50 diamonds
    game().step();
    game().step();
    EXPECT_EQ(Settings().getIntegerForKey("TotalDiamond"), 50);
    EXPECT_EQ(counter(s), "30");
    EXPECT_FALSE(isCondition1Fail);
    game().run(0.2);
    EXPECT_FLOAT_EQ(s->Header.HeaderBoard->getPositionY(), 750 * scaleY);
    const int lives = Settings().getIntegerForKey("TotalLife");
    ASSERT_TRUE(runUntil([] { return isLevelFail; }, 32));
    game().run(1.1);
    EXPECT_EQ(AlertNo, 3);  // no second offer
    EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), lives - 1);
}

// A video that ends while no offer is up adds nothing and closes nothing, on either kind of stage.
TEST_F(SteakFlowTest, AVideoWithoutAnOfferChangesNothing) {
    tutorialsDone();
    for (const auto& [level, stage] : {std::pair{1, 2}, std::pair{4, 2}}) {
        SCOPED_TRACE(level);
        Steak* s = startedStage(level, stage);
        ASSERT_NE(s, nullptr);
        game().run(2);
        game().keyBack();  // the exit panel
        game().step();
        ASSERT_NE(s->getChildByTag(AlertTag), nullptr);
        const std::string shown = counter(s);
        const int arrivals = s->Customers.ArrivalCount;
        game().host("myCppFunction");
        game().run(0.5);
        EXPECT_NE(s->getChildByTag(AlertTag), nullptr);
        EXPECT_EQ(s->AddedCustomerCount, 0);
        EXPECT_EQ(counter(s), shown);
        EXPECT_EQ(s->Customers.ArrivalCount, arrivals);
        ASSERT_TRUE(game().tapSprite("alert_close.png"));
        game().run(1.0);
        EXPECT_EQ(s->getChildByTag(AlertTag), nullptr);
    }
}

TEST_F(SteakFlowTest, ABurntSteakIsNoFaultButThrowingItIsOnADustbinStage) {
    tutorialsDone();
    Steak* s = startedStage(2, 1);
    ASSERT_NE(s, nullptr);
    tapNode(s->SteakBox);
    ASSERT_TRUE(runUntil([&] { return s->GrillSteaks[1]->getName() == "TikkiBurn"; }, 20));
    EXPECT_FALSE(s->BlackScreen->isVisible());
    tapNode(s->GrillSteaks[1]);
    EXPECT_TRUE(s->BlackScreen->isVisible());
    EXPECT_EQ(s->FailLabel->getString(), "Don't throw away food in this level.");
    EXPECT_TRUE(isCondition1Fail);
    EXPECT_FALSE(isCondition2Fail);
}

TEST_F(SteakFlowTest, AnAngryCustomerEndsTheStageThroughTheNote) {
    tutorialsDone();
    Steak* s = startedStage(4, 1);  // 30 s of patience; customer 1 sits 1 s after the start
    ASSERT_NE(s, nullptr);
    game().run(1.0 + 20.4);  // sat 1 s after the start: 20 s after sitting
    EXPECT_FALSE(s->BlackScreen->isVisible());
    game().run(0.8);
    EXPECT_TRUE(s->BlackScreen->isVisible());
    EXPECT_EQ(s->FailLabel->getString(), "Keep customers happy and let nobody leaves.");
    EXPECT_TRUE(isCondition1Fail);
    game().run(0.5);
    // a tap on the dim screen, even over the tray, only dismisses it: the stage is lost, no offer
    const int lives = Settings().getIntegerForKey("TotalLife");
    tapNode(s->SteakBox);
    EXPECT_FALSE(s->GrillSteaks[1]->isVisible());
    game().run(1.0);
    EXPECT_EQ(AlertNo, 3);
    EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), lives - 1);
}

TEST_F(SteakFlowTest, OnATimedStageAnAngryCustomerMarksSlotTwo) {
    tutorialsDone();
    Steak* timed = startedStage(9, 1);  // the clock is its first condition
    ASSERT_NE(timed, nullptr);
    ASSERT_TRUE(runUntil([&] { return timed->BlackScreen->isVisible(); }, 60));
    EXPECT_FALSE(isCondition1Fail);
    EXPECT_TRUE(isCondition2Fail);
}

// The exit panel holds the kitchen: nothing cooks, burns or loses patience unseen under it.
TEST_F(SteakFlowTest, TheExitPanelHoldsTheKitchen) {
    tutorialsDone();
    Steak* s = startedStage(4, 1);
    ASSERT_NE(s, nullptr);
    game().run(2.0);
    tapNode(s->SteakBox);
    game().run(1.0);
    game().keyBack();
    game().step();
    ASSERT_NE(s->getChildByTag(AlertTag), nullptr);
    const float patience = s->Customers.PatienceBar[1]->getPercentage();
    const float cooking = s->GrillBars[1]->getPercentage();
    game().run(40);
    EXPECT_FALSE(s->BlackScreen->isVisible());
    EXPECT_FLOAT_EQ(s->Customers.PatienceBar[1]->getPercentage(), patience);
    EXPECT_FLOAT_EQ(s->GrillBars[1]->getPercentage(), cooking);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(1.0);
    EXPECT_LT(s->Customers.PatienceBar[1]->getPercentage(), patience);
}

TEST_F(SteakFlowTest, LevelOneTutorial) {
    tutorialsDone(false);
    Steak* s = startedStage(1, 1);
    ASSERT_NE(s, nullptr);
    game().run(1.5);
    EXPECT_TRUE(s->TutorialPointer->isVisible());
    EXPECT_EQ(s->TutorialPointer->getPictureName(), "steak_tikki_indication.png");
    EXPECT_EQ(s->TutorialNoteLabel->getString(), "Tap on raw steak.");
    EXPECT_NE(s->Customers.CustomerSkeleton[2]->getPositionX(), 767 * scaleX);
    tapNode(s->SteakBox);
    EXPECT_EQ(s->TutorialPointer->getPictureName(), "steak_fryer_indication_1.png");
    EXPECT_FALSE(s->TutorialNote->isVisible());
    tapNode(s->SteakBox);  // the tray is closed now
    EXPECT_FALSE(s->GrillSteaks[2]->isVisible());
    ASSERT_TRUE(runUntil([&] { return s->GrillSteaks[1]->getName() == "TikkiCooked"; }, 6));
    EXPECT_EQ(s->TutorialNoteLabel->getString(), "Tap on steak.");
    EXPECT_EQ(s->TutorialPointer->getPictureName(), "steak_fryer_indication.png");
    game().run(13);  // no burning while the tutorial runs
    EXPECT_EQ(s->GrillSteaks[1]->getName(), "TikkiCooked");
    tapNode(s->GrillSteaks[1]);
    EXPECT_EQ(s->TutorialPointer->getPictureName(), "steak_plate_indication.png");
    EXPECT_EQ(s->TutorialNoteLabel->getString(), "Tap on plate.");
    tapNode(s->Plates[1]);
    EXPECT_EQ(s->TutorialPointer->getPictureName(), "steak_juice_indication.png");
    EXPECT_EQ(s->TutorialNoteLabel->getString(), "Tap on juice glass.");
    tapNode(s->Drinks.Glass[1]);
    EXPECT_TRUE(Settings().getBoolForKey("isHintDone1"));
    EXPECT_FALSE(s->TutorialPointer->isVisible());
    game().run(1.2);
    EXPECT_EQ(s->Customers.CustomerSkeleton[1]->getName(), "Done");
    EXPECT_EQ(s->Customers.CustomerSkeleton[2]->getPositionX(), 767 * scaleX);  // at once
}

// Level 3 teaches the lime: the kitchen stands at the cooked steak until the lime is tapped.
TEST_F(SteakFlowTest, TheLimeTutorialHoldsTheKitchenUntilTheLime) {
    game().setBool("isHintDone1", true);
    game().setBool("isLimeHintDone", false);
    Steak* s = startedStage(3, 1);
    ASSERT_NE(s, nullptr);
    game().run(1.5);
    EXPECT_FALSE(s->TutorialPointer->isVisible());  // hidden until the cooked steak
    tapNode(s->SteakBox);
    game().run(0.3);
    tapNode(s->SteakBox);
    ASSERT_TRUE(s->GrillSteaks[2]->isVisible());
    ASSERT_TRUE(runUntil([&] { return s->GrillSteaks[1]->getName() == "TikkiCooked"; }, 7));
    tapNode(s->GrillSteaks[1]);
    EXPECT_EQ(s->Plates[1]->getName(), "S_S");
    EXPECT_FALSE(s->TouchListener->isEnabled());
    game().run(0.6);
    EXPECT_TRUE(s->TouchListener->isEnabled());
    EXPECT_TRUE(s->TutorialPointer->isVisible());
    EXPECT_EQ(s->TutorialPointer->getPictureName(), "steak_lime_indication.png");
    EXPECT_EQ(s->TutorialNoteLabel->getString(), "Tap on lime.");
    // the second steak stands still, and the plate, the grill and the pause button wait
    const float held = s->GrillBars[2]->getPercentage();
    game().run(3);
    EXPECT_FLOAT_EQ(s->GrillBars[2]->getPercentage(), held);
    tapNode(s->Plates[1]);
    game().run(0.2);
    EXPECT_TRUE(s->Plates[1]->isVisible());
    tapNode(s->PauseButton);
    EXPECT_EQ(s->getChildByTag(AlertTag), nullptr);
    EXPECT_EQ(s->Customers.ArrivalCount, 1);
    tapNode(s->Decorations[1]);
    EXPECT_EQ(s->Plates[1]->getName(), "L_S");
    EXPECT_TRUE(Settings().getBoolForKey("isLimeHintDone"));
    EXPECT_FALSE(s->TutorialPointer->isVisible());
    EXPECT_FALSE(s->TutorialNote->isVisible());
    game().step();
    EXPECT_EQ(s->Customers.ArrivalCount, 2);  // at once
    // the second steak cooks on
    EXPECT_TRUE(runUntil([&] { return s->GrillSteaks[2]->getName() == "TikkiCooked"; }, 1));
    ASSERT_TRUE(runUntil([&] { return s->Customers.ArrivalCount == 4; }, 21));
}

}  // namespace
