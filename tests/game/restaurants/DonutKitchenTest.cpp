// The Donut kitchen at play: fryer, toppings, juice, serving, dustbin, tutorials and stage end.

#include "engine/director/Director.h"
#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "game/app/Settings.h"
#include "game/restaurants/common/DrinkMachines.h"
#include "tests/game/restaurants/DonutFixture.h"

namespace {

// Plays the Donut kitchen by tapping its nodes on a running game clock and reading back the
// scene's public state. Each test first settles the tutorial flags and any stored kitchen levels,
// because the stage is opened from them, then opens a stage and alternates taps with timed runs. A
// donut goes from the tray to a fryer slot, then to a plate, takes toppings there and ends at a
// customer or in the dustbin; plate names such as SP_CD record what it carries.
class DonutKitchenTest : public DonutTest {
protected:
    // Counts over the whole audio record, earlier stages included, so a caller takes a reading
    // first and compares against it.
    int effectsPlayed(const std::string& file) {
        int n = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records())
            if (r.file == file && r.call == "playEffect") ++n;
        return n;
    }

    // A raw donut fried and taken to the first free plate.
    void plateDonut(Donut* d) {
        tapNode(d->DonutTray);
        int slot = 0;
        // Slots count from 1, which leaves 0 free to mean none found. The lowest visible donut
        // that is not yet cooked is taken, so a cooked one still lying in the fryer is not
        // mistaken for the new one.
        for (int j = 1; j <= d->NoOfFrayer && !slot; ++j)
            if (d->FryerDonuts[j]->isVisible() && d->FryerDonuts[j]->getName() != "TikkiCooked") slot = j;
        ASSERT_NE(slot, 0);
        ASSERT_TRUE(runUntil([&] { return d->FryerDonuts[slot]->getName() == "TikkiCooked"; }, 8));
        tapNode(d->FryerDonuts[slot]);
        game().run(0.3);
    }
};

TEST_F(DonutKitchenTest, OneFryLoopAndADonutTakenDuringItsBurnBarNeverBurns) {
    tutorialsDone();
    Donut* d = startedStage(3, 2);  // a Burn stage
    ASSERT_NE(d, nullptr);
    const int loops = effectsPlayed("fry.mp3");
    tapNode(d->DonutTray);
    game().run(0.3);
    tapNode(d->DonutTray);
    game().run(1);
    EXPECT_EQ(effectsPlayed("fry.mp3"), loops + 1);
    // Slot 2 was filled 0.3 s after slot 1, so waiting for it leaves both donuts cooked.
    ASSERT_TRUE(runUntil([&] { return d->FryerDonuts[2]->getName() == "TikkiCooked"; }, 8));
    game().run(6);  // halfway through the burn bar
    tapNode(d->FryerDonuts[1]);
    tapNode(d->FryerDonuts[2]);
    EXPECT_TRUE(d->Plates[1]->isVisible());
    EXPECT_TRUE(d->Plates[2]->isVisible());
    // The loop is shared: it started once for two donuts and is off once the fryer is empty.
    EXPECT_FALSE(d->isFrySoundOn);
    // With the 6 s already spent this makes 14 s, beyond the end of a bar that was half run at 6.
    // A burn timer still running for a taken donut would show its fire and the shade by now.
    game().run(8);
    EXPECT_FALSE(d->BlackScreen->isVisible());
    EXPECT_FALSE(d->FryerFire[1]->isVisible());
}

TEST_F(DonutKitchenTest, ToppingsGoToTheLowestEligiblePlateInEitherOrder) {
    tutorialsDone();
    // Level 16 grants no sprinkle box to a store that has none, so the box and the bowls are
    // stored before the stage opens.
    game().setInt("Donut_SprinkleBoxValue", 1);
    game().setInt("Donut_NoOfBowl", 3);
    Donut* d = startedStage(16, 3);
    ASSERT_NE(d, nullptr);
    plateDonut(d);
    plateDonut(d);
    // Both plates hold a bare donut here, and the lower one wins. Plate 1 gets sprinkles and then
    // cream, plate 2 cream and then sprinkles, and both end as SP_CD.
    tapNode(d->SprinkleBoxSprite);
    EXPECT_EQ(d->Plates[1]->getName(), "SP_D");
    tapNode(d->CreamBowls[1]);
    EXPECT_EQ(d->Plates[1]->getName(), "SP_CD");
    tapNode(d->CreamBowls[1]);  // plate 1 has its cream: the next plate takes it
    EXPECT_EQ(d->Plates[2]->getName(), "C_D");
    tapNode(d->SprinkleBoxSprite);
    EXPECT_EQ(d->Plates[2]->getName(), "SP_CD");
    tapNode(d->CreamBowls[2]);  // no plate left without cream
    EXPECT_EQ(d->Plates[1]->getName(), "SP_CD");
    EXPECT_EQ(d->Plates[2]->getName(), "SP_CD");
}

// 16/3 is a coin stage whose customer 1 orders a sprinkled chocolate donut and a juice: at donut
// level 2, chocolate 3 and sprinkles 1 the pair pays 10 + 14 + 12 + 16, when the coin lands.
TEST_F(DonutKitchenTest, ServingPaysTheSumOfItsPartsWhenTheCoinLands) {
    tutorialsDone();
    game().setInt("Donut_DonutNo", 2);
    game().setInt("Donut_BowlValue1", 3);
    game().setInt("Donut_SprinkleBoxValue", 1);
    game().setInt("Donut_NoOfBowl", 3);
    Donut* d = startedStage(16, 3);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(isCoinTarget);
    // Code 7 is the sprinkled chocolate donut and code 2 the juice; the sums below hold only for
    // this order.
    ASSERT_EQ(d->OrderRecords[1][1], 7);
    ASSERT_EQ(d->OrderRecords[1][2], 2);
    plateDonut(d);
    tapNode(d->SprinkleBoxSprite);
    tapNode(d->CreamBowls[1]);
    ASSERT_TRUE(runUntil([&] { return d->Customers.MoodStage[1] >= 1; }, 3));
    tapNode(d->Plates[1]);
    EXPECT_FALSE(d->Plates[1]->isVisible());
    // The donut alone is 10 + 14 + 12 = 36. It waits with the customer, and the juice's 16 brings
    // the payment to 52.
    EXPECT_EQ(d->Customers.PendingCoins[1], 36);
    ASSERT_TRUE(runUntil([&] { return d->Glasses[1]->getTag() == kGlassFull; }, 6));
    tapNode(d->Glasses[1]);
    ASSERT_TRUE(runUntil([&] { return d->Customers.OrderDone[1]; }, 1));
    const double done = game().elapsed();
    // Finishing the order pays nothing yet: the total stays 0 until the coin lands, about 0.9 s
    // later.
    EXPECT_EQ(TotalLocalCoin, 0);
    ASSERT_TRUE(runUntil([] { return TotalLocalCoin > 0; }, 2));
    EXPECT_EQ(TotalLocalCoin, 52);
    EXPECT_NEAR(game().elapsed() - done, 0.9, 0.05);
    EXPECT_EQ(Settings().getIntegerForKey("Donut_DonutCount"), 1);
    EXPECT_EQ(Settings().getIntegerForKey("Donut_JuiceCount"), 1);
}

TEST_F(DonutKitchenTest, GlassesByMachineLevelAndRefillsAfterTheFirstTap) {
    tutorialsDone();
    const std::vector<std::vector<engine::Vec2>> rests = {
        {{154, 325}}, {{98, 276}, {212, 365}}, {{87, 286}, {163, 354}, {237, 426}}};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        game().setInt("Donut_JuiceMachineValue", level);
        Donut* d = startedStage(1, 2);
        ASSERT_NE(d, nullptr);
        const float batch = static_cast<float>(JuiceMakeTime[level]);
        // Just after the batch time the glass is still hidden; the further 0.45 s gives it time to
        // appear and reach its resting place.
        game().run(batch + 0.05);
        EXPECT_FALSE(d->Glasses[1]->isVisible());
        game().run(0.45);
        for (int g = 1; g <= level; ++g) {
            EXPECT_EQ(d->Glasses[g]->getPosition(),
                      engine::Vec2(rests[level - 1][g - 1].x * scaleX, rests[level - 1][g - 1].y * scaleY));
            EXPECT_EQ(d->Glasses[g]->getTag(), kGlassFull);
        }
        // At levels 1 and 2 this expects the glass after the last one to be null. At level 3 there
        // is no fourth to ask about, so it expects glass 3 to exist.
        EXPECT_EQ(d->Glasses[level + 1 <= 3 ? level + 1 : 3] != nullptr, level + 1 <= 3 ? false : true);
        // an empty glass waits for the first tap
        d->Glasses[1]->setVisible(false);
        // More than a whole batch time passes, so a machine that refilled by itself would have
        // shown the glass again.
        game().run(batch + 1);
        EXPECT_FALSE(d->Glasses[1]->isVisible());
        EXPECT_FALSE(d->isJuiceMachineOn);
    }
}

TEST_F(DonutKitchenTest, ADoubleTapThrowsAwayOnlyInsideItsWindow) {
    tutorialsDone();
    // The two gaps lie on either side of the double-tap window: 0.2 s throws the donut away and
    // breaks the Dustbin condition, while 0.4 s counts as two single taps and leaves the plate as
    // it was.
    for (const auto& [gap, thrown] : {std::pair{0.2, true}, std::pair{0.4, false}}) {
        SCOPED_TRACE(gap);
        Donut* d = startedStage(2, 1);  // a Dustbin stage
        ASSERT_NE(d, nullptr);
        plateDonut(d);
        // Renaming the plate keeps the first tap from serving a customer, which would empty the
        // plate before the second.
        d->Plates[1]->setName("SP_GD");  // nobody here orders it
        tapNode(d->Plates[1]);
        game().run(gap);
        tapNode(d->Plates[1]);
        EXPECT_EQ(d->Plates[1]->isVisible(), !thrown);
        EXPECT_EQ(d->BlackScreen->isVisible(), thrown);
        EXPECT_EQ(isCondition1Fail, thrown);
        if (thrown) {
            EXPECT_EQ(d->FailLabel->getString(), "Don't throw away food in this level.");
        }
    }
}

// The fail shade covers the dustbin: a tap on it there answers the note.
TEST_F(DonutKitchenTest, TheFailShadeIsAnsweredBeforeTheDustbin) {
    tutorialsDone();
    Donut* d = startedStage(2, 1);
    ASSERT_NE(d, nullptr);
    plateDonut(d);
    d->Plates[1]->setName("SP_GD");
    tapNode(d->Plates[1]);
    // No game time runs between the two taps, so they fall inside the double-tap window.
    tapNode(d->Plates[1]);
    ASSERT_TRUE(d->BlackScreen->isVisible());
    game().run(0.4);  // the note takes taps 0.3 s after it shows
    tapNode(d->DustbinSprite);
    EXPECT_FALSE(d->BlackScreen->isVisible());
    // Answering the note closes the shade and fails the level; the tap does not reach the dustbin
    // beneath.
    EXPECT_TRUE(isLevelFail);
}

TEST_F(DonutKitchenTest, TheFirstTutorialStepByStep) {
    tutorialsDone(false);
    Donut* d = startedStage(1, 1);
    ASSERT_NE(d, nullptr);
    // Touches are off until the first highlight is up, so an early tap cannot skip a step.
    EXPECT_FALSE(d->TouchListener->isEnabled());
    game().run(1.1);
    EXPECT_TRUE(d->TutorialHighlight->isVisible());
    EXPECT_TRUE(d->TutorialNote->isVisible());
    EXPECT_EQ(d->TutorialText->getString(), "Tap on raw donut.");
    EXPECT_TRUE(d->TouchListener->isEnabled());
    tapNode(d->DonutTray);
    EXPECT_EQ(d->TutorialHighlight->getPictureName(), "donut_fryer_indication_1.png");
    EXPECT_FALSE(d->TutorialNote->isVisible());
    // Each step closes the gate it has used: with the tray shut, no second donut can enter the
    // fryer during the lesson.
    EXPECT_FALSE(d->TapGates[Donut::TrayGate]);
    ASSERT_TRUE(runUntil([&] { return d->FryerDonuts[1]->getName() == "TikkiCooked"; }, 6));
    EXPECT_EQ(d->TutorialText->getString(), "Tap on donut.");
    EXPECT_EQ(d->TutorialHighlight->getPictureName(), "donut_fryer_indication.png");
    game().run(13);  // it never burns in the tutorial
    EXPECT_EQ(d->FryerDonuts[1]->getName(), "TikkiCooked");
    tapNode(d->FryerDonuts[1]);
    EXPECT_EQ(d->TutorialHighlight->getPictureName(), "donut_plate_indication.png");
    EXPECT_EQ(d->TutorialText->getString(), "Tap on plate.");
    EXPECT_EQ(d->Customers.MoodStage[1], 0);  // customer 1 waits for ever
    tapNode(d->Plates[1]);
    EXPECT_EQ(d->TutorialHighlight->getPictureName(), "donut_juice_indication.png");
    EXPECT_EQ(d->TutorialText->getString(), "Tap on juice glass.");
    EXPECT_FALSE(d->TapGates[Donut::PlateGate]);
    EXPECT_TRUE(d->TapGates[Donut::GlassGate]);
    tapNode(d->Glasses[1]);
    EXPECT_TRUE(Settings().getBoolForKey("isHintDone2"));
    EXPECT_FALSE(d->TutorialHighlight->isVisible());
    game().run(0.5);
    EXPECT_TRUE(d->Customers.OrderDone[1]);
    // customer 2 at once, customer 5 into the seat customer 1 left, then 3 Ch_Time later
    EXPECT_EQ(d->Customers.ArrivalCount, 3);
    game().run(Ch_Time);
    EXPECT_EQ(d->Customers.ArrivalCount, 4);
}

TEST_F(DonutKitchenTest, TheCreamTutorialHoldsTheFryerUntilBowlOne) {
    tutorialsDone();
    game().setBool("isCreamHintDone", false);
    // Level 3 grants the first bowl to a store holding 0, so bowl 1 is there for the lesson.
    game().setInt("Donut_NoOfBowl", 0);
    Donut* d = startedStage(3, 1);
    ASSERT_NE(d, nullptr);
    tapNode(d->DonutTray);
    game().run(0.3);
    tapNode(d->DonutTray);
    ASSERT_TRUE(runUntil([&] { return d->FryerDonuts[1]->getName() == "TikkiCooked"; }, 6));
    tapNode(d->FryerDonuts[1]);
    game().run(0.6);
    EXPECT_TRUE(d->TutorialHighlight->isVisible());
    // Donut 2 went in about 0.3 s after donut 1, and 0.6 s have run since donut 1 was taken.
    // Without the hold it would be done already, so the bar must stand still for the next 3 s.
    const float held = d->FryerBars[2]->getPercentage();
    game().run(3);
    EXPECT_FLOAT_EQ(d->FryerBars[2]->getPercentage(), held);
    EXPECT_NE(d->FryerDonuts[2]->getName(), "TikkiCooked");
    tapNode(d->CreamBowls[1]);
    EXPECT_TRUE(Settings().getBoolForKey("isCreamHintDone"));
    EXPECT_EQ(d->Plates[1]->getName(), "C_D");
    // Once bowl 1 is tapped the fryer runs on from where it stood, and one second is enough to
    // finish the donut.
    game().run(1);
    EXPECT_EQ(d->FryerDonuts[2]->getName(), "TikkiCooked");
}

TEST_F(DonutKitchenTest, ATimedStageSlidesItsBoardAndIsLostWhenTheOfferIsDeclined) {
    tutorialsDone();
    Donut* d = startedStage(4, 2);
    ASSERT_NE(d, nullptr);
    // The stage starts at 32 seconds, so 3 is reached after about 29; the limit of 31 leaves a
    // little slack.
    ASSERT_TRUE(runUntil([&] { return d->HeaderCounter == 3; }, 31));
    game().run(1.1);
    EXPECT_FLOAT_EQ(d->Header.HeaderBoard->getPositionY(), 688 * scaleY);
    ASSERT_TRUE(runUntil([] { return AlertNo == 14; }, 5));
    game().run(1);
    ASSERT_TRUE(game().tapSprite("alert_close.png"));
    // Closing the offer first clears AlertNo to 0, and the lost-level popup, 3, follows; waiting
    // for both in turn checks that order.
    ASSERT_TRUE(runUntil([] { return AlertNo == 0; }, 1));
    ASSERT_TRUE(runUntil([] { return AlertNo == 3; }, 3)) << AlertNo;
    EXPECT_TRUE(isLevelFail);
}

}  // namespace
