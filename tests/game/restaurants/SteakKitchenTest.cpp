// The Steak kitchen at play: grill timing, cola machines, toppings, the double tap, the dustbin,
// serving, customers' arrival and leaving, coins, likes and task counters.

#include <string>

#include "engine/platform/Audio.h"
#include "engine/platform/SavedSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "game/app/GameState.h"
#include "game/app/Settings.h"
#include "tests/game/restaurants/SteakFixture.h"
#include "tests/support/KitchenLevels.h"

namespace {

class SteakKitchenTest : public SteakTest {
protected:
    static bool fryLooping() {
        bool on = false;
        unsigned id = 0;
        for (const auto& r : engine::Director::getInstance()->getAudio()->records()) {
            if (r.file == "fry.mp3" && r.call == "playEffect") {
                on = true;
                id = r.id;
            }
            if (on && r.call == "stopEffect" && r.id == id) on = false;
        }
        return on;
    }

    // The first grill slot whose steak shows `state`, 0 none.
    static int slotIn(const Steak* s, const char* state) {
        for (int g = 1; g <= s->NoOfFrayer; ++g)
            if (s->GrillSteaks[g]->isVisible() && s->GrillSteaks[g]->getName() == state) return g;
        return 0;
    }

    // A steak from the tray to the first free plate (cooked in 5 s on the first-run grill).
    void steakOnPlate(Steak* s) {
        tapNode(s->SteakBox);
        ASSERT_TRUE(runUntil([&] { return slotIn(s, "TikkiCooked") != 0; }, 8));
        tapNode(s->GrillSteaks[slotIn(s, "TikkiCooked")]);
    }

    static int thrownSprites(const Steak* s, const std::string& picture) {
        int n = 0;
        for (const engine::Node* child : s->getChildren())
            n += child->getPictureName() == picture;
        return n;
    }
};

TEST_F(SteakKitchenTest, GrillCooksBurnsAndStopsItsSound) {
    tutorialsDone();
    Steak* s = startedStage(1, 2);
    ASSERT_NE(s, nullptr);
    game().run(0.3);
    tapNode(s->SteakBox);
    EXPECT_TRUE(s->GrillSteaks[1]->isVisible());
    game().run(4.5);  // 4.8 s
    EXPECT_NE(s->GrillSteaks[1]->getName(), "TikkiCooked");
    EXPECT_FALSE(s->Drinks.Glass[1]->isVisible());
    EXPECT_TRUE(fryLooping());
    game().run(0.8);  // 5.6 s
    EXPECT_EQ(s->GrillSteaks[1]->getName(), "TikkiCooked");
    EXPECT_EQ(s->GrillSteaks[1]->getPictureName(), "steak_cutlet_1_2.png");
    game().run(0.3);  // 5.9 s
    EXPECT_TRUE(s->Drinks.Glass[1]->isVisible());
    EXPECT_EQ(s->Drinks.Glass[1]->getPosition(), engine::Vec2(183 * scaleX, 195 * scaleY));
    EXPECT_EQ(s->Drinks.Glass[1]->getTag(), kGlassFull);
    game().run(11.6);  // 17.5 s
    EXPECT_EQ(s->GrillSteaks[1]->getName(), "TikkiCooked");
    game().run(0.1);  // 17.6 s
    EXPECT_EQ(s->GrillSteaks[1]->getName(), "TikkiBurn");
    EXPECT_EQ(s->GrillSteaks[1]->getPictureName(), "steak_cutlet_1_3.png");
    EXPECT_FALSE(s->BlackScreen->isVisible());  // 1-2 has no Burn condition

    tapNode(s->GrillSteaks[1]);
    EXPECT_FALSE(s->GrillSteaks[1]->isVisible());
    EXPECT_EQ(s->DustbinSprite->getPictureName(), "steak_dustbin_1.png");
    EXPECT_EQ(thrownSprites(s, "steak_cutlet_1_3.png"), 1);
    game().run(0.5);
    EXPECT_EQ(s->DustbinSprite->getPictureName(), "steak_dustbin.png");
    EXPECT_FALSE(fryLooping());
    EXPECT_EQ(thrownSprites(s, "steak_cutlet_1_3.png"), 0);  // gone with its flight
}

// The grill's fire burns under a slot's steak until a burnt one is thrown away; from then on it
// shows again only when a steak burns there.
TEST_F(SteakKitchenTest, TheFireGoesWithAThrownBurntSteak) {
    tutorialsDone();
    Steak* s = startedStage(1, 2);
    ASSERT_NE(s, nullptr);
    game().run(0.3);
    tapNode(s->SteakBox);
    EXPECT_TRUE(testsupport::IsShown(s->GrillFire[1]));
    ASSERT_TRUE(runUntil([&] { return s->GrillSteaks[1]->getName() == "TikkiBurn"; }, 20));
    EXPECT_TRUE(testsupport::IsShown(s->GrillFire[1]));
    EXPECT_TRUE(testsupport::IsShown(s->GrillSteam[1]));

    tapNode(s->GrillSteaks[1]);  // into the dustbin
    game().run(0.5);
    tapNode(s->SteakBox);
    ASSERT_TRUE(s->GrillSteaks[1]->isVisible());
    EXPECT_FALSE(testsupport::IsShown(s->GrillFire[1]));
    EXPECT_FALSE(testsupport::IsShown(s->GrillSteam[1]));
    ASSERT_TRUE(runUntil([&] { return s->GrillSteaks[1]->getName() == "TikkiBurn"; }, 20));
    EXPECT_TRUE(testsupport::IsShown(s->GrillFire[1]));
}

TEST_F(SteakKitchenTest, CustomersComeTheirGapApartAndLeaveUnserved) {
    tutorialsDone();
    struct Case {
        int level, stage;
        double before, after;  // "CH2" is not yet, then is, at seat 2
    };
    for (const Case& c : {Case{1, 2, 10.6, 11.3}, Case{4, 1, 8.6, 9.3}}) {
        SCOPED_TRACE(c.level);
        Steak* s = startedStage(c.level, c.stage);
        ASSERT_NE(s, nullptr);
        game().run(c.before);
        EXPECT_NE(s->Customers.CustomerSkeleton[2]->getPositionX(), 767 * scaleX);
        game().run(c.after - c.before);
        EXPECT_EQ(s->Customers.CustomerSkeleton[2]->getPositionX(), 767 * scaleX);
        EXPECT_EQ(s->Customers.CustomerSkeleton[2]->getName(), "CH2");
    }

    Steak* s = startedStage(1, 2);
    ASSERT_NE(s, nullptr);
    game().run(40.5);
    EXPECT_NE(s->Customers.CustomerSkeleton[1]->getName(), "Done");
    EXPECT_EQ(s->Header.HeaderCounterLabel->getString(), "9");
    game().run(1.0);  // 41.5 s: sat at 1 s, 40 s of patience and a quarter past the angry mood
    int done = 0;
    for (int m = 1; m <= s->Customers.Count(); ++m)
        done += s->Customers.CustomerSkeleton[m]->getName() == "Done";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(s->Customers.CustomerSkeleton[1]->getName(), "Done");
    EXPECT_EQ(s->Header.HeaderCounterLabel->getString(), "8");
}

// A customer who has left takes no dish: with 4-1's 30 s of patience on a stage without the Angry
// condition, customer 1 leaves at 28 s while its bar would run two seconds more. The cola served
// then goes to the next customer who waits for one, and the customer is counted, and its seat
// handed on, once.
TEST_F(SteakKitchenTest, ACustomerWhoLeftTakesNoDish) {
    tutorialsDone();
    Steak* s = startedStage(1, 2);  // customers 1 and 3 order a steak and a cola
    ASSERT_NE(s, nullptr);
    Ch_StayTime = 30;
    game().run(1.0);
    steakOnPlate(s);
    tapNode(s->Plates[1]);
    EXPECT_EQ(s->Customers.ServedDishCount[1], 1);
    ASSERT_TRUE(runUntil([&] { return s->Customers.Gone[1]; }, 30));
    EXPECT_EQ(s->Customers.PatienceBar[1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->CustomersDone, 1);
    ASSERT_TRUE(s->Customers.Seat[3] != 0 && !s->Customers.Gone[3]);

    tapNode(s->Drinks.Glass[1]);
    game().run(1.5);
    EXPECT_EQ(s->Customers.ServedDishCount[1], 1);
    EXPECT_FALSE(s->Customers.OrderDone[1]);
    EXPECT_EQ(s->Customers.ServedDishCount[3], 1);
    EXPECT_EQ(s->CustomersDone, 1);
    EXPECT_EQ(s->Customers.ArrivalCount, 5);  // 1 to 4, and customer 5 in seat 1
    EXPECT_EQ(s->Customers.SeatOf(5), 1);
}

TEST_F(SteakKitchenTest, ASteakAndAColaPayTheirCoinsAndCountTheirTasks) {
    tutorialsDone();
    game().setInt("Steak_SteakCount", 399);
    game().setInt("Steak_JuiceCount", 699);
    game().setInt("ALL_CustomerCount", 899);
    Steak* s = startedStage(1, 1);  // customer 1 orders a steak and a cola
    ASSERT_NE(s, nullptr);
    game().run(1.0);
    steakOnPlate(s);
    ASSERT_TRUE(s->Plates[1]->isVisible());
    EXPECT_EQ(s->Plates[1]->getName(), "S_S");
    tapNode(s->Plates[1]);
    EXPECT_FALSE(s->Plates[1]->isVisible());
    EXPECT_EQ(Settings().getIntegerForKey("Steak_SteakCount"), 400);
    EXPECT_TRUE(Settings().getBoolForKey("isTaskDone21"));
    EXPECT_EQ(TotalLocalCoin, 0);
    tapNode(s->Drinks.Glass[1]);
    game().run(0.2);
    EXPECT_EQ(Settings().getIntegerForKey("Steak_JuiceCount"), 700);
    EXPECT_TRUE(Settings().getBoolForKey("isTaskDone22"));
    EXPECT_EQ(Settings().getIntegerForKey("ALL_CustomerCount"), 900);
    EXPECT_TRUE(Settings().getBoolForKey("isTaskDone62"));
    game().run(0.9);
    EXPECT_EQ(TotalLocalCoin, 23);
    EXPECT_EQ(s->Header.HeaderDoneLabel->getString(), "23");
}

TEST_F(SteakKitchenTest, ToppingsMakeTheirDishesAndADoubleTapThrowsAway) {
    tutorialsDone();
    game().setInt("Steak_NoOfDecoration", 3);  // 12 grants nothing more: lime, leaf, pesto
    testsupport::BuyKitchenLevel("Steak_NoOfFrayer", 3);
    testsupport::BuyKitchenLevel("Steak_NoOfPlate", 3);
    Steak* s = startedStage(12, 1);  // dishes; customer 1 orders a pesto steak and a cola
    ASSERT_NE(s, nullptr);
    game().run(1.0);
    steakOnPlate(s);
    tapNode(s->Decorations[3]);  // pesto first
    EXPECT_EQ(s->Plates[1]->getName(), "OnlyLimePesto_S");
    tapNode(s->Decorations[2]);  // a leaf does not go with pesto
    EXPECT_EQ(s->Plates[1]->getName(), "OnlyLimePesto_S");
    tapNode(s->Decorations[1]);
    EXPECT_EQ(s->Plates[1]->getName(), "LP_S");
    EXPECT_EQ(s->PlateToppings[1][1]->getLocalZOrder(), -1);
    EXPECT_EQ(s->PlateToppings[1][2]->getLocalZOrder(), 1);
    EXPECT_EQ(s->PlateToppings[1][2]->getPictureName(), "steak_cutlet_dec_1_1.png");

    // a pesto-only plate: two taps 0.4 s apart leave it, 0.2 s apart throw it away
    steakOnPlate(s);
    ASSERT_TRUE(s->Plates[2]->isVisible());
    tapNode(s->Decorations[3]);
    tapNode(s->Decorations[3]);  // the first plate is full, the second takes pesto once
    EXPECT_EQ(s->Plates[2]->getName(), "OnlyLimePesto_S");
    tapNode(s->Plates[2]);
    game().run(0.4);
    tapNode(s->Plates[2]);
    EXPECT_TRUE(s->Plates[2]->isVisible());
    game().run(0.4);
    tapNode(s->Plates[2]);
    game().run(0.2);
    tapNode(s->Plates[2]);
    EXPECT_FALSE(s->Plates[2]->isVisible());
    EXPECT_EQ(thrownSprites(s, "jumbo_steak_dustbin1_pesto1.png"), 1);

    // the pesto steak and a cola for customer 1: 30 + 15 coins, two dishes
    tapNode(s->Plates[1]);
    tapNode(s->Drinks.Glass[1]);
    game().run(1.2);
    EXPECT_EQ(s->Customers.CustomerSkeleton[1]->getName(), "Done");
    EXPECT_EQ(TotalLocalCoin, 45);
    EXPECT_EQ(s->Header.HeaderDoneLabel->getString(), "2");
    EXPECT_EQ(Settings().getIntegerForKey("ALL_PlateCount"), 2);
}

// Each plate counts its own taps: a tap on another plate between two taps, or another plate's
// window closing, never takes a plate's double tap away.
TEST_F(SteakKitchenTest, TheDoubleTapIsCountedPerPlate) {
    tutorialsDone();
    game().setInt("Steak_NoOfDecoration", 3);
    Steak* s = startedStage(12, 1);
    ASSERT_NE(s, nullptr);
    game().run(1.0);
    steakOnPlate(s);
    steakOnPlate(s);
    for (int p = 1; p <= 2; ++p)
        tapNode(s->Decorations[3]);
    ASSERT_EQ(s->Plates[1]->getName(), "OnlyLimePesto_S");
    ASSERT_EQ(s->Plates[2]->getName(), "OnlyLimePesto_S");
    tapNode(s->Plates[1]);
    game().run(0.1);
    tapNode(s->Plates[2]);
    game().run(0.1);
    tapNode(s->Plates[1]);
    EXPECT_FALSE(s->Plates[1]->isVisible());
    EXPECT_TRUE(s->Plates[2]->isVisible());
    game().run(0.05);  // plate 1's first window closes
    tapNode(s->Plates[2]);
    EXPECT_FALSE(s->Plates[2]->isVisible());
}

TEST_F(SteakKitchenTest, ALikeForAnOrderDoneWhileThePatienceHoldsForty) {
    tutorialsDone();
    Steak* s = startedStage(1, 3);  // likes; customer 1 orders a steak and a cola, customer 2 a steak
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(isLikeTarget);
    // customer 1 sits at 1 s; finished 19 s later
    game().run(1.0);
    tapNode(s->SteakBox);
    tapNode(s->SteakBox);
    game().run(18.0 - 1.0);
    tapNode(s->GrillSteaks[1]);
    tapNode(s->GrillSteaks[2]);
    tapNode(s->Plates[1]);
    tapNode(s->Drinks.Glass[1]);
    game().run(1.0);
    EXPECT_EQ(s->Customers.CustomerSkeleton[1]->getName(), "Done");
    EXPECT_EQ(s->Header.HeaderDoneLabel->getString(), "1");
    // customer 2 sits at 11 s; served at 38 s, 27 s after sitting
    game().run(38.0 - 20.0);
    ASSERT_TRUE(s->Plates[2]->isVisible());
    tapNode(s->Plates[2]);
    game().run(1.0);
    EXPECT_EQ(s->Customers.CustomerSkeleton[2]->getName(), "Done");
    EXPECT_EQ(s->Header.HeaderDoneLabel->getString(), "1");
}

}  // namespace
