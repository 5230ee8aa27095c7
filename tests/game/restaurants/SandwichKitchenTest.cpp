// The sandwich kitchen at play: grill, plates and toppings, coffee, ice cream, dustbin, serving
// and the tutorials, driven by taps on the real scene.

#include <string>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "game/app/Settings.h"
#include "tests/game/restaurants/SandwichFixture.h"
#include "tests/support/KitchenLevels.h"

namespace {

// Checks both sides of each change. At grill level 1 the looks fall at 4.9 s (raw), 5.3 s
// (cooked), 16.9 s (still cooked) and 17.4 s (burnt); at level 3, where cooking takes 3 s, each
// comes 2 s earlier.
TEST_F(SandwichTest, GrillCooksByItsLevelAndBurnsTwelveSecondsLater) {
    tutorialsDone();
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        testsupport::BuyKitchenLevel("Sandwich_NoOfFrayer", level);
        Sandwich* s = startedStage(2, 2);
        ASSERT_NE(s, nullptr);
        const double cook = level == 1 ? 5 : 3;
        tapNode(s->breadStack);
        EXPECT_TRUE(s->rawSandwich[1]->isVisible());
        game().run(cook - 0.1);
        EXPECT_NE(s->rawSandwich[1]->getName(), "TikkiCooked");
        game().run(0.4);
        EXPECT_EQ(s->rawSandwich[1]->getName(), "TikkiCooked");
        EXPECT_EQ(s->rawSandwich[1]->getPictureName(), "sandwich_fry_1_2.png");
        // The timer frame changes its picture when the countdown to burning begins, and is hidden
        // once the sandwich has burnt.
        EXPECT_EQ(s->panTimerFrame[1]->getPictureName(), "timer2_1.png");
        game().run(11.6);
        EXPECT_EQ(s->rawSandwich[1]->getName(), "TikkiCooked");
        game().run(0.5);
        EXPECT_EQ(s->rawSandwich[1]->getName(), "TikkiBurn");
        EXPECT_FALSE(s->panTimerFrame[1]->isVisible());
    }
}

// Runs the same stage with booster 1, which stops burning, and booster 3, which removes the
// cooking time but not the burning.
TEST_F(SandwichTest, UltraCookerNeverBurnsAndInstantCookIsAtOnce) {
    tutorialsDone();
    for (int booster : {1, 3}) {
        SCOPED_TRACE(booster);
        // Cleared for each pass, because the previous stage leaves it true and the wait below
        // would then end before the new stage has started.
        isOneTime = false;
        indexScene = 1;
        // The last argument is the map level: 110 + 2 = 112.
        select(5, 2, 2, 112);
        open(1);
        game().run(0.7);
        // Set only after the popup has been built, since building it resets the choice.
        game().setInt("WhichBooster", booster);
        ASSERT_TRUE(game().tapSprite("alert_start_button3.png"));
        for (int frame = 0; frame < 600 && !isOneTime; ++frame)
            game().step();
        Sandwich* s = sandwich();
        ASSERT_NE(s, nullptr);
        tapNode(s->breadStack);
        game().run(booster == 3 ? 0.3 : 5.3);
        EXPECT_EQ(s->rawSandwich[1]->getName(), "TikkiCooked");
        // With booster 3 this look comes 12.5 s after the tap, past the 12 s burning time. With
        // booster 1 it comes at 17.5 s, when a plain first-level grill would have burnt the
        // sandwich at 17 s.
        game().run(12.2);
        EXPECT_EQ(s->rawSandwich[1]->getName(), booster == 1 ? "TikkiCooked" : "TikkiBurn");
    }
}

// Serves one whole order and checks both the sum and the moment it is paid. At level 1 the parts
// are 6 for the sandwich and 15 for the coffee, 21 in all; at level 3 they are 14 and 25, 39 in
// all.
TEST_F(SandwichTest, SandwichAndCoffeeEarnTheirPartsOnACoinStage) {
    tutorialsDone();
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        for (const char* key : {"Sandwich_SandwichNo", "Sandwich_NoOfGlassUpgade"})
            testsupport::BuyKitchenLevel(key, level);
        Sandwich* s = startedStage(1, 1);  // customer 1 orders (1, 2)
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(isCoinTarget);
        // A cup carries tag 9 while it fills and tag 10 once it can be served.
        EXPECT_EQ(s->coffeeCup[1]->getTag(), 9);
        game().run(4.9);
        EXPECT_NE(s->coffeeCup[1]->getTag(), 10);
        game().run(0.2);
        EXPECT_EQ(s->coffeeCup[1]->getTag(), 10);  // coffee ready 5 s after the start
        grilledToPlate(s);
        tapNode(s->plateSandwich[1]);
        EXPECT_FALSE(s->plateSandwich[1]->isVisible());
        tapNode(s->coffeeCup[1]);
        game().run(0.2);
        EXPECT_TRUE(s->Customers.OrderDone[1]);
        // The order is already done, but the coins come later: still 0 at 0.95 s after the cup's
        // tap, and counted at 1.05 s.
        EXPECT_EQ(TotalLocalCoin, 0);
        game().run(0.75);
        EXPECT_EQ(TotalLocalCoin, 0);
        game().run(0.1);
        EXPECT_EQ(TotalLocalCoin, level == 1 ? 21 : 39);  // 0.9 s after the coffee's serve
    }
}

TEST_F(SandwichTest, ToppingsInEitherOrderMakeTheSameSandwich) {
    tutorialsDone();
    // Value 2 puts both topping stations on the stage, which either order of toppings needs.
    game().setInt("Sandwich_NoOfDecoration", 2);
    for (int first : {1, 2}) {
        SCOPED_TRACE(first);
        Sandwich* s = startedStage(16, 1);
        ASSERT_NE(s, nullptr);
        grilledToPlate(s);
        tapNode(s->toppingStation[first]);
        EXPECT_EQ(s->plateSandwich[1]->getName(), first == 1 ? "K_S" : "E_S");
        // 3 - first is the other station: 2 after 1, and 1 after 2.
        tapNode(s->toppingStation[3 - first]);
        EXPECT_EQ(s->plateSandwich[1]->getName(), "KE_S");
        // The price is the sum of the three parts, so it can't depend on which topping came first.
        EXPECT_EQ(s->DishCoins("KE_S"), s->breadCoin + s->sauceCoin + s->eggCoin);
    }
}

TEST_F(SandwichTest, APlateServesOnlyItsExactOrder) {
    tutorialsDone();
    game().setInt("Sandwich_NoOfDecoration", 2);
    // A second plate is needed because the refused sandwich stays on plate 1 for the rest of the
    // test.
    testsupport::BuyKitchenLevel("Sandwich_NoOfPlate", 2);
    Sandwich* s = startedStage(16, 1);
    ASSERT_NE(s, nullptr);
    // Gives customer 1 time to sit down before the order is rewritten and a plate is offered.
    game().run(1.5);
    for (int d = 1; d <= s->Customers.Dishes(1); ++d)
        s->Customers.OrderIcon[1][d]->setName("K_S");  // customer 1 waits for sauce sandwiches only
    grilledToPlate(s);
    tapNode(s->toppingStation[1]);
    tapNode(s->toppingStation[2]);
    ASSERT_EQ(s->plateSandwich[1]->getName(), "KE_S");
    // The plate holds sauce and egg while the order asks for sauce only. Extra toppings don't
    // count as a match, so the plate stays and nothing is served.
    tapNode(s->plateSandwich[1]);
    EXPECT_TRUE(s->plateSandwich[1]->isVisible());
    EXPECT_EQ(s->Customers.ServedDishCount[1], 0);
    game().run(0.5);
    // Plate 1 is still occupied, so this sandwich lands on plate 2.
    grilledToPlate(s);
    tapNode(s->toppingStation[1]);  // tops the lowest plate lacking sauce: plate 2
    ASSERT_EQ(s->plateSandwich[2]->getName(), "K_S");
    tapNode(s->plateSandwich[2]);
    EXPECT_FALSE(s->plateSandwich[2]->isVisible());
    EXPECT_EQ(s->Customers.ServedDishCount[1], 1);
}

// The first half checks that one run of a level 2 machine fills both bowls; the second checks the
// 5 s of a level 1 machine and that a filled, topped bowl survives another run.
TEST_F(SandwichTest, FreezerFillsEmptyBowlsAndRunsOnce) {
    tutorialsDone();
    testsupport::BuyKitchenLevel("Sandwich_IceCreamMachineNo", 2);
    Sandwich* s = startedStage(5, 2);
    ASSERT_NE(s, nullptr);
    tapNode(s->iceLiquid);
    EXPECT_TRUE(s->isFreezerRunning);
    game().run(2);
    tapNode(s->iceLiquid);  // a second tap while it runs starts nothing
    game().run(2.1);
    EXPECT_EQ(s->iceBowl[1]->getName(), "S_I");
    EXPECT_TRUE(s->iceBowl[1]->isVisible());
    EXPECT_TRUE(s->iceBowl[2]->isVisible());
    // With the run over and no action left on the freezer, the tap made at 2 s neither restarted
    // the run nor queued another.
    EXPECT_FALSE(s->isFreezerRunning);
    EXPECT_EQ(s->freezer->getNumberOfRunningActions(), 0u);

    // The store still holds machine level 2 from the first half, so it is set back before the next
    // stage reads it.
    game().setInt("Sandwich_IceCreamMachineNo", 1);
    game().setInt("Sandwich_IceCreamNoOfDecoration", 1);
    s = startedStage(11, 3);
    ASSERT_NE(s, nullptr);
    tapNode(s->iceLiquid);
    game().run(4.9);
    EXPECT_FALSE(s->iceBowl[1]->isVisible());
    game().run(0.2);
    EXPECT_EQ(s->iceBowl[1]->getName(), "S_I");
    tapNode(s->iceToppingStation[1]);
    EXPECT_EQ(s->iceBowl[1]->getName(), "C_I");
    // This run meets a bowl that already holds a topped ice cream. Filling it again would turn its
    // name back to S_I and lose the topping.
    tapNode(s->iceLiquid);
    game().run(5.2);
    EXPECT_EQ(s->iceBowl[1]->getName(), "C_I");  // a full bowl is left alone
    EXPECT_TRUE(s->iceBowlTopping[1][1]->isVisible());
}

TEST_F(SandwichTest, DoubleTapThrowsOnlyInsideItsWindowAndPerStation) {
    tutorialsDone();
    game().setInt("Sandwich_IceCreamMachineNo", 1);  // given by the stage, not bought
    struct Case {
        double gap;
        bool thrown;
    };
    // The two gaps bracket the double-tap window: 0.2 s lies inside it and 0.35 s outside.
    for (const Case& c : {Case{0.2, true}, Case{0.35, false}}) {
        SCOPED_TRACE(c.gap);
        Sandwich* s = startedStage(2, 2);
        ASSERT_NE(s, nullptr);
        // With every order renamed to a dish that doesn't exist, the first tap can't serve the
        // sandwich and counts only as the first half of a double tap.
        for (int m = 1; m <= s->Customers.Count(); ++m)  // nobody takes the sandwich
            for (int d = 1; d <= s->Customers.Dishes(m); ++d)
                s->Customers.OrderIcon[m][d]->setName("none");
        grilledToPlate(s);
        tapNode(s->plateSandwich[1]);
        ASSERT_TRUE(s->plateSandwich[1]->isVisible());
        game().run(c.gap);
        tapNode(s->plateSandwich[1]);
        EXPECT_EQ(!s->plateSandwich[1]->isVisible(), c.thrown);
    }

    // plate 1 then bowl 1 within the window throws nothing
    Sandwich* s = startedStage(5, 2);
    ASSERT_NE(s, nullptr);
    // Freezer and grill run side by side. grilledToPlate takes 5.5 s, longer than the freezer's 5
    // s, so both the bowl and the plate are full afterwards.
    tapNode(s->iceLiquid);
    grilledToPlate(s);
    ASSERT_TRUE(s->iceBowl[1]->isVisible());
    for (int c = 1; c <= s->Customers.Count(); ++c)
        for (int d = 1; d <= s->Customers.Dishes(c); ++d)
            s->Customers.OrderIcon[c][d]->setName("none");
    tapNode(s->plateSandwich[1]);
    // 0.1 s is well inside the window, so only the change of station keeps the second tap from
    // throwing the bowl.
    game().run(0.1);
    tapNode(s->iceBowl[1]);
    EXPECT_TRUE(s->iceBowl[1]->isVisible());
    EXPECT_TRUE(s->plateSandwich[1]->isVisible());
    // Stage 5/2 has the Dustbin condition, so a throw would also show up as a marked slot.
    EXPECT_FALSE(isCondition1Fail || isCondition2Fail);
}

TEST_F(SandwichTest, ThrowingABurntSandwichBreaksADustbinStage) {
    tutorialsDone();
    Sandwich* s = startedStage(2, 1);
    ASSERT_NE(s, nullptr);
    tapNode(s->breadStack);
    // Cooking and burning take 5 + 12 = 17 s; 17.4 s is safely past both.
    game().run(5.2 + 12.2);
    ASSERT_EQ(s->rawSandwich[1]->getName(), "TikkiBurn");
    // A burnt sandwich goes with a single tap, unlike a good one on a plate, which needs two.
    tapNode(s->rawSandwich[1]);
    EXPECT_FALSE(s->rawSandwich[1]->isVisible());
    game().run(0.5);
    EXPECT_TRUE(s->BlackScreen->isVisible());
    EXPECT_EQ(s->FailLabel->getString(), "Don't throw away food in this level.");

    s = startedStage(2, 2);  // no Dustbin condition: the slot only empties
    ASSERT_NE(s, nullptr);
    tapNode(s->breadStack);
    game().run(5.2 + 12.2);
    tapNode(s->rawSandwich[1]);
    game().run(0.5);
    EXPECT_FALSE(s->BlackScreen->isVisible());
    // Emptying the only pan in use must also end the frying sound.
    EXPECT_FALSE(s->isFrySoundOn);
}

TEST_F(SandwichTest, TwoQuickCupTapsServeOnce) {
    tutorialsDone();
    testsupport::BuyKitchenLevel("Sandwich_JuiceMachineValue", 2);
    Sandwich* s = startedStage(1, 1);  // customer 1 orders (1, 2); customer 3 (2, 2) comes at 20 s
    ASSERT_NE(s, nullptr);
    // Customer 3 has come at 20 s and sat down, and both cups have long been full.
    game().run(21.5);
    // Customer 3 may have been served before the taps, so this count is taken off the total below.
    const int cups = s->Customers.ServedDishCount[3];
    tapNode(s->coffeeCup[1]);
    tapNode(s->coffeeCup[1]);
    game().run(0.05);
    tapNode(s->coffeeCup[2]);
    game().run(0.3);
    // the first tap served cup 1, the second tap was refused, cup 2 served on its own tap
    EXPECT_EQ(s->coffeeCup[1]->getTag(), 9);
    EXPECT_EQ(s->coffeeCup[2]->getTag(), 9);
    // The two customers are added together because the test doesn't fix who gets which cup:
    // customer 1 wants one coffee and customer 3 wants two, so both cups find a taker.
    EXPECT_EQ(s->Customers.ServedDishCount[1] + s->Customers.ServedDishCount[3] - cups, 2);
}

// Walks the whole chain of gates: each right tap moves the pointer on, shuts its own station and
// opens the next. The last tap, on the cup, saves isHintDone4 so that the tutorial doesn't return.
TEST_F(SandwichTest, FirstTutorialStepByStep) {
    tutorialsDone(false);
    Sandwich* s = startedStage(1, 1);
    ASSERT_NE(s, nullptr);
    game().run(2.2);  // customer 1 has sat down
    EXPECT_TRUE(s->hintNote->isVisible());
    EXPECT_EQ(s->hintLabel->getString(), "Tap on raw sandwich.");
    EXPECT_TRUE(s->TouchListener->isEnabled());
    EXPECT_TRUE(s->isBreadTapEnabled);
    tapNode(s->breadStack);
    EXPECT_EQ(s->hintPicture->getPictureName(), "sandwich_fryer_indication1.png");
    EXPECT_FALSE(s->hintNote->isVisible());
    EXPECT_FALSE(s->isBreadTapEnabled);
    game().run(5.4);  // the sandwich's pulse, then 5 s
    EXPECT_EQ(s->hintLabel->getString(), "Tap on grilled sandwich.");
    EXPECT_EQ(s->hintPicture->getPictureName(), "sandwich_fryer_indication.png");
    EXPECT_TRUE(s->isGrillTapEnabled);
    tapNode(s->rawSandwich[1]);
    EXPECT_EQ(s->hintPicture->getPictureName(), "sandwich_plate_indication.png");
    EXPECT_EQ(s->hintLabel->getString(), "Tap on sandwich.");
    tapNode(s->plateSandwich[1]);
    EXPECT_EQ(s->hintPicture->getPictureName(), "sandwich_coffee_indication.png");
    EXPECT_EQ(s->hintLabel->getString(), "Tap on coffe cup.");
    EXPECT_FALSE(s->isPlateTapEnabled);
    EXPECT_TRUE(s->isCupTapEnabled);
    tapNode(s->coffeeCup[1]);
    EXPECT_TRUE(Settings().getBoolForKey("isHintDone4"));
    EXPECT_FALSE(s->hintPicture->isVisible());
    game().run(0.3);
    EXPECT_TRUE(s->Customers.OrderDone[1]);
    // customers 2..4 come 0, 10 and 20 s after the tutorial; customer 5 takes the served seat
    EXPECT_EQ(s->Customers.ArrivalCount, 3);
    EXPECT_EQ(s->Customers.ArrivalOrder[2], 2);
    game().run(10);
    EXPECT_EQ(s->Customers.ArrivalOrder[4], 3);
    game().run(10);
    EXPECT_EQ(s->Customers.ArrivalOrder[5], 4);
}

TEST_F(SandwichTest, IceCreamAndSauceTutorials) {
    tutorialsDone();
    // Only this tutorial is left undone, so the stage opens with the ice cream steps and not the
    // others.
    game().setBool("isICHintDone", false);
    Sandwich* s = startedStage(4, 1);
    ASSERT_NE(s, nullptr);
    game().run(2.2);
    EXPECT_EQ(s->hintLabel->getString(), "Tap on icecream mix.");
    tapNode(s->iceLiquid);
    EXPECT_EQ(s->hintPicture->getPictureName(), "ice_cream_freeze_indication.png");
    // Covers the 5 s that a level 1 freezer needs.
    game().run(5.2);
    EXPECT_EQ(s->hintLabel->getString(), "Tap on icecream bowl.");
    EXPECT_EQ(s->hintPicture->getPictureName(), "ice_cream_plate_indication.png");
    tapNode(s->iceBowl[1]);
    EXPECT_TRUE(Settings().getBoolForKey("isICHintDone"));
    // The tutorial's bowl goes to customer 1, whose order on 4/1 begins with ice cream.
    EXPECT_EQ(s->Customers.ServedDishCount[1], 1);

    game().setBool("isSauceHintDone", false);
    s = startedStage(7, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->noOfDecoration, 1);  // granted on entering level 7
    game().run(2.2);
    grilledToPlate(s);
    // With the sandwich on its plate the topping is the one step left, so the bread gate shuts
    // while the topping gate opens.
    EXPECT_FALSE(s->isBreadTapEnabled);
    EXPECT_TRUE(s->isToppingTapEnabled);
    game().run(0.2);
    EXPECT_TRUE(s->hintPicture->isVisible());
    EXPECT_EQ(s->hintLabel->getString(), "Tap on ketchup.");
    tapNode(s->pauseButton);  // refused while the pointer shows
    EXPECT_EQ(s->getChildByTag(AlertTag), nullptr);
    tapNode(s->toppingStation[1]);
    EXPECT_TRUE(Settings().getBoolForKey("isSauceHintDone"));
    EXPECT_EQ(s->plateSandwich[1]->getName(), "K_S");
    // The end of the tutorial opens the stations it had held shut; otherwise the rest of the stage
    // couldn't be played.
    EXPECT_TRUE(s->isCupTapEnabled && s->isGrillTapEnabled);
}

TEST_F(SandwichTest, PauseOpensThePausePopup) {
    tutorialsDone();
    Sandwich* s = startedStage(2, 2);
    ASSERT_NE(s, nullptr);
    tapNode(s->pauseButton);
    EXPECT_NE(s->getChildByTag(AlertTag), nullptr);
    EXPECT_EQ(AlertNo, 12);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    // The Director is a shared instance, so the pause is lifted here instead of being left for
    // whatever runs next.
    engine::Director::getInstance()->resume();
}

}  // namespace
