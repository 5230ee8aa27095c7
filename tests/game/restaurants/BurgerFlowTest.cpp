// The Burger's stage flow: clock, continue offers, judgement, progress, pause, back key, tutorial.

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "game/app/Settings.h"
#include "game/map/LevelSelect.h"
#include "game/restaurants/burger/BurgerOrderTable.h"
#include "tests/game/restaurants/BurgerFixture.h"

namespace {

// Drives whole stages to their end and checks what the player is offered next. A stage that runs
// out of customers or time sets isLevelFail, and about a second later a popup opens whose number
// is in AlertNo: 13 offers more customers, 14 offers more time, and 3 is level failed, which
// follows a declined offer or a second loss. The other tests cover what can interrupt this path:
// the exit panel, a pause and the two tutorials, which open one gate after another. Popups are
// found by AlertTag, which the offers and the exit panel share.
class BurgerFlowTest : public BurgerTest {
protected:
    // Reads the text the player sees, which is customers left on a customer stage and seconds left
    // on a timed one.
    std::string counter(const Burger* b) { return b->Header.HeaderCounterLabel->getString(); }

    // Lets every customer of a customer stage go, up to the continue offer.
    void letAllGo(Burger* b) {
        ASSERT_TRUE(runUntil([] { return isLevelFail; }, 300));
        game().run(1.1);
        ASSERT_NE(b->getChildByTag(AlertTag), nullptr);
        game().run(0.8);  // the offer's opening, after which it takes taps
    }

    // Runs a timed stage's clock out, up to the continue offer.
    void clockOut(Burger* b) {
        // Waits on the clock and not on isLevelFail, since a timed stage ends at zero whatever was
        // served.
        ASSERT_TRUE(runUntil([&] { return b->HeaderCounter == 0; }, 130));
        game().run(1.1);
        ASSERT_NE(b->getChildByTag(AlertTag), nullptr);
        game().run(0.8);  // the offer's opening, after which it takes taps
    }
};

TEST_F(BurgerFlowTest, TheClockTicksSlidesTheBoardAndJudgesAtZero) {
    tutorialsDone();
    Burger* b = startedStage(4, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(counter(b), "50");
    // Just over one second, so exactly one tick has passed.
    game().run(1.02);
    EXPECT_EQ(counter(b), "49");
    // With 3 s left the header board starts to slide, and it must have come to rest at 688 about a
    // second later.
    ASSERT_TRUE(runUntil([&] { return b->HeaderCounter == 3; }, 50));
    EXPECT_GT(b->Header.HeaderBoard->getNumberOfRunningActions(), 0u);
    game().run(1.05);
    EXPECT_FLOAT_EQ(b->Header.HeaderBoard->getPositionY(), 688);
    ASSERT_TRUE(runUntil([&] { return b->HeaderCounter == 0; }, 4));
    // On a timed stage this flag means that the time is up; buying more time clears it again.
    EXPECT_TRUE(isCondition1Fail);
    EXPECT_TRUE(isLevelFail);  // nobody was served
    game().run(1.05);
    EXPECT_EQ(AlertNo, 14);
    // the clock stands while the offer is up
    game().run(3);
    EXPECT_EQ(counter(b), "0");
}

TEST_F(BurgerFlowTest, ContinueAnswersOfACustomerStage) {
    tutorialsDone();
    struct Case {
        bool video;
        const char* shown;
        int customers;
    };
    for (const Case& c : {Case{true, "1", 1}, Case{false, "3", 3}}) {
        SCOPED_TRACE(c.shown);
        // Set again for each case, in the saved value and in the global, so the second case has
        // its 50 diamonds to pay with.
        game().setInt("TotalDiamond", 100);
        TotalDiamond = 100;
        Burger* b = startedStage(1, 2);  // nine customers
        ASSERT_NE(b, nullptr);
        letAllGo(b);
        ASSERT_EQ(AlertNo, 13);
        if (c.video) {
            watchOfferVideo();
        } else {
            ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));
            EXPECT_EQ(Settings().getIntegerForKey("TotalDiamond"), 50);
        }
        // The answer is given a couple of frames to close the popup and put the stage back in
        // play.
        game().step();
        game().step();
        EXPECT_EQ(b->getChildByTag(AlertTag), nullptr);
        EXPECT_FALSE(isLevelFail);
        // The nine regulars are gone, so the header shows only the added customers: one for a
        // video, three for diamonds.
        EXPECT_EQ(counter(b), c.shown);
        EXPECT_EQ(b->AddedCustomerCount, c.customers);
        for (int i = 1; i <= c.customers; ++i) {
            SCOPED_TRACE(i);
            // Added customers continue the numbering after the nine regulars, so the first is
            // number 10. They come up to ten seconds apart, and 11 s leaves a little slack.
            ASSERT_TRUE(runUntil([&] { return b->Customers.ArrivalCount >= 9 + i; }, 11));
            EXPECT_EQ(b->Customers.ArrivalOrder[9 + i], 9 + i);
            game().run(1.1);
            EXPECT_FLOAT_EQ(b->Customers.CustomerSkeleton[9 + i]->getPositionX(),
                            b->Customers.CustomerX[9 + i]);
            // The regulars have left every seat empty, so 10, 11 and 12 fill seats 1, 2 and 3 in
            // turn.
            EXPECT_EQ(b->Customers.SeatOf(9 + i), i);
        }
        EXPECT_EQ(b->Customers.ArrivalCount, 9 + c.customers);
        // they too leave unserved: the second loss goes to level failed, a life is taken
        const int lives = Settings().getIntegerForKey("TotalLife");
        // Nobody serves the added customers either, so the stage is lost once the last of them
        // runs out of patience.
        ASSERT_TRUE(runUntil([] { return isLevelFail; }, 100));
        game().run(1.1);
        // The offer is made once in a round; this second loss opens level failed directly and
        // costs a life.
        EXPECT_EQ(AlertNo, 3);
        EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), lives - 1);
    }
}

TEST_F(BurgerFlowTest, ContinueAnswersOfATimedStage) {
    tutorialsDone();
    for (const auto& [video, seconds] : {std::pair{true, 10}, std::pair{false, 30}}) {
        SCOPED_TRACE(seconds);
        game().setInt("TotalDiamond", 100);
        Burger* b = startedStage(4, 2);
        ASSERT_NE(b, nullptr);
        clockOut(b);
        ASSERT_EQ(AlertNo, 14);
        if (video)
            watchOfferVideo();
        else
            ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));
        game().step();
        game().step();
        EXPECT_EQ(counter(b), std::to_string(seconds));
        // The flag set at zero has to be cleared, or the stage would still count as out of time.
        EXPECT_FALSE(isCondition1Fail);
        const double resumed = game().elapsed();
        const int arrivals = b->Customers.ArrivalCount;
        ASSERT_TRUE(runUntil([] { return isLevelFail; }, seconds + 2));
        // The added time must really be played: the next loss comes after 10 or 30 s, give or take
        // about one tick.
        EXPECT_NEAR(game().elapsed() - resumed, seconds, 1.1);
        // customers went on coming while the clock ran
        EXPECT_GT(b->Customers.ArrivalCount, arrivals);
        game().run(1.1);
        EXPECT_EQ(AlertNo, 3);
    }
}

TEST_F(BurgerFlowTest, ADeclinedOfferIsJudgedAndFailsOneSecondLater) {
    tutorialsDone();
    Burger* b = startedStage(1, 2);
    ASSERT_NE(b, nullptr);
    letAllGo(b);
    declineOfferAndFail(b);
}

// A video that ends while no offer is up adds nothing and closes nothing.
TEST_F(BurgerFlowTest, AVideoWithoutAnOfferChangesNothing) {
    tutorialsDone();
    Burger* b = startedStage(1, 2);
    ASSERT_NE(b, nullptr);
    game().run(2);
    game().keyBack();  // the exit panel
    game().step();
    ASSERT_NE(b->getChildByTag(AlertTag), nullptr);
    // The host's call for a finished video. The exit panel carries the same tag as an offer, so a
    // popup being up is not enough reason to grant customers or close it.
    game().host("myCppFunction");
    game().run(0.5);
    EXPECT_NE(b->getChildByTag(AlertTag), nullptr);
    EXPECT_EQ(b->AddedCustomerCount, 0);
    EXPECT_EQ(counter(b), "9");
}

TEST_F(BurgerFlowTest, AnOverCountIsJudgedOnce) {
    tutorialsDone();
    Burger* b = startedStage(1, 2);
    ASSERT_NE(b, nullptr);
    // A count past the stage's nine must still end it, so the check cannot depend on hitting nine
    // exactly.
    b->CustomersDone = 12;  // more than the nine of the stage
    b->CheckLevelDone();
    EXPECT_TRUE(isLevelFail);
    // One second until the offer opens and 0.8 s for its opening, after which its close button
    // takes taps.
    game().run(1.9);
    EXPECT_EQ(AlertNo, 13);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));  // declined: judged again, failed
    game().run(1.5);
    EXPECT_EQ(AlertNo, 3);
    b->CheckLevelDone();  // the round was judged: nothing more
    EXPECT_EQ(AlertNo, 3);
}

// A stage judged while the exit panel is up opens its popup once the panel is closed.
TEST_F(BurgerFlowTest, AJudgementWaitsForTheExitPanel) {
    tutorialsDone();
    Burger* b = startedStage(1, 2);
    ASSERT_NE(b, nullptr);
    // One customer of the nine is left, so the stage will end while the exit panel is open.
    ASSERT_TRUE(runUntil([&] { return b->CustomersDone == 8; }, 300));
    game().keyBack();
    game().step();
    // The exit panel does not stop the stage: patience runs on beneath it and the last customer
    // leaves.
    ASSERT_TRUE(runUntil([] { return isLevelFail; }, 60));
    game().run(2);
    // Two seconds would be enough for the offer to open, so its absence shows that it is being
    // held back.
    EXPECT_NE(AlertNo, 13);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));  // the panel's close
    game().run(1);
    EXPECT_EQ(AlertNo, 13);
}

// An angry customer while the exit panel is up: the note shows once the panel has gone.
TEST_F(BurgerFlowTest, AConditionBrokenUnderThePanelIsNotForgotten) {
    tutorialsDone();
    Burger* b = startedStage(3, 3);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(runUntil([&] { return b->Customers.MoodStage[1] == 1; }, 2));
    // Customer 1 turns angry at 30 s. The panel opens at 25 s and the run below reaches 31 s, so
    // the condition breaks underneath it.
    game().run(25);
    game().keyBack();
    game().run(6);
    EXPECT_FALSE(b->BlackScreen->isVisible());
    // The failure is recorded at once; only the dark screen and the note wait for the panel to
    // close.
    EXPECT_TRUE(isCondition1Fail);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(1);
    EXPECT_TRUE(b->BlackScreen->isVisible());
    EXPECT_TRUE(b->FailNote->isVisible());
}

TEST_F(BurgerFlowTest, TheDoubleCoinBoosterIsAppliedByLevelDone) {
    tutorialsDone();
    game().setInt("BoosterNo2", 1);
    select(1, 1, 2, 1);
    // Cleared by hand because startedStage is not used here: the booster has to be chosen between
    // opening the popup and tapping play. The wait below relies on the stage's start setting it.
    isOneTime = false;
    open(1);
    game().run(0.7);
    game().setInt("WhichBooster", 2);
    ASSERT_TRUE(game().tapSprite("alert_start_button3.png"));
    game().run(0.5);
    Burger* b = burger();
    ASSERT_TRUE(runUntil([] { return isOneTime; }, 8));
    EXPECT_TRUE(isDoubleCoinBoosterActive);
    TotalLocalCoin = 57;
    // Reaching the target makes the judgement a win without playing the stage.
    b->ReachedValue = b->TargetValue;
    b->StageJudgement();
    game().run(1.1);
    EXPECT_EQ(AlertNo, 2);
    // The doubling takes place when level done opens: 57 coins become 114. The booster is then
    // switched off, so it does not carry over.
    EXPECT_EQ(TotalLocalCoin, 114);
    EXPECT_FALSE(isDoubleCoinBoosterActive);
}

TEST_F(BurgerFlowTest, PauseFreezesTheStage) {
    tutorialsDone();
    Burger* b = startedStage(1, 1);
    ASSERT_NE(b, nullptr);
    // A patty in the pan gives the pause a cooking timer and a fry loop to hold, besides the
    // customer and the juice.
    tapNode(b->PattyStation);
    ASSERT_TRUE(runUntil([&] { return b->Customers.MoodStage[1] == 1; }, 2));
    game().run(1);
    tapNode(b->PauseButton);
    ASSERT_EQ(AlertNo, 12);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    const float patience = b->Customers.PatiencePercent(1);
    const float cook = b->CookTimerBar[1]->getPercentage();
    const float juice = b->Drinks.JuiceTimerBar[1]->getPercentage();
    const int mood = b->Customers.MoodStage[1];
    const engine::Vec2 customerAt = b->Customers.CustomerSkeleton[1]->getPosition();
    // the fry loop of the pan is paused with the stage, and resumed with it
    auto fryLoop = [](const char* call) {
        // The audio records keep past calls, so a match means that the call was made at some time
        // for the sound id in soundply.
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.call == call && static_cast<int>(r.id) == soundply) return true;
        return false;
    };
    EXPECT_TRUE(b->isFrySoundOn);
    EXPECT_TRUE(fryLoop("pauseEffect"));
    // Long enough to matter: without the pause, customer 2 would have come at 10 s and the patty
    // would be cooked.
    game().run(30);
    EXPECT_FLOAT_EQ(b->Customers.PatiencePercent(1), patience);
    EXPECT_FLOAT_EQ(b->CookTimerBar[1]->getPercentage(), cook);
    EXPECT_FLOAT_EQ(b->Drinks.JuiceTimerBar[1]->getPercentage(), juice);
    EXPECT_EQ(b->Customers.MoodStage[1], mood);
    EXPECT_EQ(b->Customers.CustomerSkeleton[1]->getPosition(), customerAt);
    EXPECT_EQ(b->Customers.ArrivalCount, 1);
    EXPECT_FALSE(fryLoop("resumeEffect"));
    ASSERT_TRUE(game().tapSprite("alert_pause_button2.png"));  // resume
    game().run(0.5);
    EXPECT_TRUE(fryLoop("resumeEffect"));
    EXPECT_LT(b->Customers.PatiencePercent(1), patience);
    EXPECT_GT(b->CookTimerBar[1]->getPercentage(), cook);
}

TEST_F(BurgerFlowTest, AQuitFromPauseWithNoLifeLeftTakesNone) {
    tutorialsDone();
    // Zero lives in both the saved value and the global; quitting normally costs one, and here the
    // count must stay at 0 and not become -1.
    game().setInt("TotalLife", 0);
    TotalLife = 0;
    Burger* b = startedStage(1, 1);
    ASSERT_NE(b, nullptr);
    tapNode(b->PauseButton);
    ASSERT_TRUE(game().tapSprite("alert_pause_button1.png"));  // quit
    ASSERT_TRUE(game().tapSprite("alert_life_lost_button.png"));
    game().run(0.5);
    EXPECT_NE(testsupport::RunningLayer<LevelSelect>(), nullptr);
    EXPECT_EQ(Settings().getIntegerForKey("TotalLife"), 0);
}

TEST_F(BurgerFlowTest, TheBackKeyOpensOneExitPanelAndItsCloseGivesTouchesBack) {
    tutorialsDone();
    Burger* b = startStage(1, 1);
    ASSERT_NE(b, nullptr);
    // startStage returns with the goal note, alert 11, still showing, and the back key must not
    // put a panel over it.
    game().keyBack();  // the goal note is up: nothing
    game().step();
    EXPECT_EQ(AlertNo, 11);
    game().run(6);
    game().keyBack();
    // A second press before the next frame, when the first panel may not be up yet, must not open
    // another.
    game().keyBack();
    game().step();
    int panels = 0;
    // Counts the children by hand, since getChildByTag returns the first match and would miss a
    // second panel.
    for (engine::Node* child : b->getChildren())
        panels += child->getTag() == AlertTag;
    EXPECT_EQ(panels, 1);
    EXPECT_FALSE(b->TouchListener->isEnabled());
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    game().run(1);
    EXPECT_TRUE(b->TouchListener->isEnabled());
}

TEST_F(BurgerFlowTest, TheLevelOneTutorialGatesEachStep) {
    // Tutorials are left undone on purpose, so the saved hint flag is still unset and the stage
    // starts in its tutorial.
    Burger* b = startedStage(1, 1);
    ASSERT_NE(b, nullptr);
    // Touches are off until the hint picture appears about a second later, so no tap can get ahead
    // of the first step.
    EXPECT_FALSE(b->TouchListener->isEnabled());
    EXPECT_TRUE(b->BunGate);
    // An open gate lets its item be tapped. Only the bun's is open, which is why the patty tap
    // below does nothing.
    EXPECT_FALSE(b->PattyGate || b->PlateGate || b->GlassGate || b->ToppingGate);
    game().run(1.05);
    EXPECT_TRUE(b->HintPicture->isVisible());
    EXPECT_TRUE(b->TouchListener->isEnabled());
    tapNode(b->PattyStation);  // step A: only the bun
    EXPECT_FALSE(b->FryPatty[1]->isVisible());
    tapNode(b->PauseButton);  // no pause while the hint shows
    EXPECT_EQ(b->getChildByTag(AlertTag), nullptr);
    tapNode(b->BunStation);
    EXPECT_EQ(b->HintLabel->getString(), "Tap on beef patty.");
    tapNode(b->PattyStation);  // step B
    EXPECT_FALSE(b->HintNote->isVisible());
    EXPECT_EQ(b->HintPicture->getPictureName(), "burger_pan1_indication.png");
    ASSERT_TRUE(runUntil([&] { return b->FryPatty[1]->getName() == "TikkiCooked"; }, 7));
    EXPECT_EQ(b->HintLabel->getString(), "Tap on fry beef patty.");  // step D
    EXPECT_FALSE(b->CookTimerBack[1]->isVisible());
    tapNode(b->FryPatty[1]);
    EXPECT_EQ(b->HintLabel->getString(), "Tap on ready burger.");  // step E
    EXPECT_TRUE(b->PlateGate);
    tapNode(b->PlateBun[1]);
    EXPECT_EQ(b->HintLabel->getString(), "Tap on juice glass.");  // step F
    EXPECT_TRUE(b->GlassGate);
    // Serving the burger closes the plate's gate as the glass's opens, so the player cannot go
    // back a step.
    EXPECT_FALSE(b->PlateGate);
    ASSERT_TRUE(runUntil([&] { return b->Drinks.Glass[1]->getTag() == kGlassFull; }, 6));
    // The other customers are held back during the tutorial; they arrive after it ends, the fourth
    // within 21 s.
    EXPECT_EQ(b->Customers.ArrivalCount, 1);
    EXPECT_EQ(b->Customers.MoodStage[1], 0);  // the tutorial customer never changes mood
    tapNode(b->Drinks.Glass[1]);
    EXPECT_TRUE(Settings().getBoolForKey("isHintDone"));
    EXPECT_FALSE(b->HintPicture->isVisible());
    game().run(0.3);
    EXPECT_TRUE(b->Customers.OrderDone[1]);
    ASSERT_TRUE(runUntil([&] { return b->Customers.ArrivalCount == 4; }, 21));
}

TEST_F(BurgerFlowTest, TheTomatoTutorial) {
    // Only the first tutorial is marked done, which leaves the tomato one to run on 3/1.
    game().setBool("isHintDone", true);
    Burger* b = startedStage(3, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->BunGate && b->PattyGate);
    EXPECT_FALSE(b->ToppingGate);
    tapNode(b->BunStation);
    tapNode(b->PattyStation);
    ASSERT_TRUE(runUntil([&] { return b->FryPatty[1]->getName() == "TikkiCooked"; }, 7));
    tapNode(b->PattyStation);  // a second patty, which must stand still during the hint
    game().run(0.3);
    tapNode(b->FryPatty[1]);
    // The first patty put on a bun opens the topping's gate. Touches go off until the hint picture
    // is up.
    EXPECT_TRUE(b->ToppingGate);
    EXPECT_FALSE(b->TouchListener->isEnabled());
    game().run(0.6);
    EXPECT_TRUE(b->HintPicture->isVisible());
    const float held = b->CookTimerBar[2]->getPercentage();
    game().run(3);
    // The hint stops cooking in the other pan, so the player can read it without losing the second
    // patty; the tomato tap sets it going again.
    EXPECT_FLOAT_EQ(b->CookTimerBar[2]->getPercentage(), held);
    tapNode(b->ToppingTray[1]);
    EXPECT_EQ(b->PlateBun[1]->getName(), "T_B");
    EXPECT_TRUE(Settings().getBoolForKey("isTomatoHintDone"));
    game().run(0.5);
    EXPECT_GT(b->CookTimerBar[2]->getPercentage(), held);
    ASSERT_TRUE(runUntil([&] { return b->Customers.ArrivalCount == 4; }, 21));
}

// Thirty more seconds of a timed stage: once its regular customers have gone, its twelve extra
// customers come, ordering 2, 1, 2, ... dishes from the band's own run of pictures.
TEST_F(BurgerFlowTest, ExtraTimeBringsTheTimedStagesExtraCustomers) {
    tutorialsDone();
    game().setInt("TotalDiamond", 100);
    Burger* b = startedStage(4, 2);
    ASSERT_NE(b, nullptr);
    clockOut(b);
    // Regulars are numbered 1 to n, so the extras begin at n + 1.
    const int n = b->RegularCustomers();
    ASSERT_EQ(b->ExtraCustomerCount, 12);
    // Some regulars had not come when the clock ran out. They stand ahead of the extras in the
    // line.
    ASSERT_LT(b->Customers.LastCustomerNo, n);
    ASSERT_TRUE(game().tapSprite("alert_customer_add_button1.png"));
    game().step();
    game().step();
    ASSERT_EQ(counter(b), "30");
    // the regulars lose their patience at once, so that the line reaches the extras in time
    CustomerLine& line = b->Customers;
    ASSERT_TRUE(runUntil(
        [&] {
            // Runs on every check of the condition: each regular who has arrived is timed out,
            // which frees seats for the next ones. Those already gone are passed in again.
            for (int i = 1; i <= line.ArrivalCount; ++i)
                if (line.ArrivalOrder[i] <= n) line.PatienceTimeout(line.ArrivalOrder[i]);
            return line.LastCustomerNo >= n + 2;
        },
        25));
    EXPECT_FALSE(isLevelFail);
    // Customers who take a freed seat walk for 2 s, twice as long as the first four.
    game().run(2.1);  // their walk in
    const std::vector<std::string> run = BurgerOrderTable::TimeOutExtraPictures(4, BurgerPictureLevels{});
    EXPECT_EQ(line.Dishes(n + 1), 2);
    EXPECT_EQ(line.Dishes(n + 2), 1);
    // Pictures are used up in order across customers: the first extra's two dishes take entries 0
    // and 1, and the next one's single dish takes entry 2.
    EXPECT_EQ(line.OrderIcon[n + 1][1]->getPictureName(), run[0]);
    EXPECT_EQ(line.OrderIcon[n + 1][2]->getPictureName(), run[1]);
    EXPECT_EQ(line.OrderIcon[n + 2][1]->getPictureName(), run[2]);
    EXPECT_FLOAT_EQ(line.CustomerSkeleton[n + 1]->getPositionX(), line.CustomerX[n + 1]);
    EXPECT_GT(line.PatiencePercent(n + 1), 0);
}

}  // namespace
