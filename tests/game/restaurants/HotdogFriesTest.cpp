// The Hotdog's fries station: a batch per fryer tap in the station's time, the boxes it fills and
// where they stand, a batch lost over full boxes, serving a box, and the level-18 tutorial.

#include <vector>

#include "engine/platform/SavedSettings.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "game/app/Settings.h"
#include "tests/game/restaurants/HotdogFixture.h"
#include "tests/support/KitchenLevels.h"

namespace {

class HotdogFriesTest : public HotdogTest {
protected:
    static bool Ready(const engine::Sprite* box) {
        return box->isVisible() && box->getTag() == 10 && box->getNumberOfRunningActions() == 0;
    }
    static bool Frying(const Hotdog* h) {
        return h->FriesFryerOverlay->isVisible() && h->FriesFryerOverlay->getNumberOfRunningActions() > 0;
    }
    // L18 S1 without its tutorial: customer 1 orders one portion of fries and sits 1 s in.
    Hotdog* friesStage(int boxes) {
        tutorialsDone();
        game().setInt("Hotdog_FriesBoxNo", boxes);
        testsupport::BuyKitchenLevel("Hotdog_FriesBoxValue", 2);
        return startedStage(18, 1);
    }
};

TEST_F(HotdogFriesTest, ABatchFriesInTheStationsTimeAndFillsEveryBox) {
    struct Case {
        int boxes;
        double seconds;
        const char* basket;
        std::vector<engine::Vec2> rest;
    };
    const Case cases[] = {
        {1, 5, "hotdog_fries_fryer_1_1.png", {{857, 201}}},
        {2, 4, "hotdog_fries_fryer_1_1.png", {{770, 201}, {940, 201}}},
        {3, 3, "hotdog_fries_fryer_3_1.png", {{753, 201}, {857, 201}, {962, 201}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes);
        Hotdog* h = friesStage(c.boxes);
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(h->FriesFryer->isVisible());
        EXPECT_FALSE(h->FriesFryerOverlay->isVisible());
        tapNode(h->FriesFryer);
        EXPECT_TRUE(Frying(h));
        EXPECT_EQ(Picture(h->FriesFryerOverlay), c.basket);
        EXPECT_TRUE(h->FriesTimerBack->isVisible());
        tapNode(h->FriesFryer);  // frying: the tap is ignored, the batch keeps its time
        game().run(c.seconds - 0.05);
        for (int p = 1; p <= c.boxes; ++p)
            EXPECT_FALSE(h->FriesBoxes[p]->isVisible()) << p;
        EXPECT_TRUE(Frying(h));
        game().run(0.1);
        EXPECT_FALSE(h->FriesFryerOverlay->isVisible());
        EXPECT_FALSE(h->FriesTimerBack->isVisible());
        for (int p = 1; p <= c.boxes; ++p) {
            EXPECT_TRUE(h->FriesBoxes[p]->isVisible()) << p;
            EXPECT_EQ(h->FriesBoxes[p]->getTag(), 9) << p;  // sliding out
        }
        // the fryer stays shut while the boxes slide
        tapNode(h->FriesFryer);
        EXPECT_FALSE(Frying(h));
        game().run(0.3);
        for (int p = 1; p <= c.boxes; ++p) {
            EXPECT_TRUE(Ready(h->FriesBoxes[p])) << p;
            EXPECT_EQ(h->FriesBoxes[p]->getPosition(), c.rest[p - 1]) << p;
        }
        tapNode(h->FriesFryer);
        EXPECT_TRUE(Frying(h));
    }
}

// One box served and one full: the next batch fills only the served one; over two full boxes a
// batch is lost and the fryer stays open.
TEST_F(HotdogFriesTest, ABatchFillsOnlyEmptyBoxesAndIsLostOverFullOnes) {
    game().setInt("Hotdog_FriesCount", 49);
    Hotdog* h = friesStage(2);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->FriesCoin, 20);
    tapNode(h->FriesFryer);
    game().run(4.4);
    ASSERT_TRUE(Ready(h->FriesBoxes[1]));
    ASSERT_TRUE(Ready(h->FriesBoxes[2]));
    ASSERT_GT(h->Customers.PatienceBar[1]->getNumberOfRunningActions(), 0);

    tapNode(h->FriesBoxes[1]);
    EXPECT_EQ(h->FriesBoxes[1]->getTag(), 8);  // taken at the tap
    game().run(0.05);
    tapNode(h->FriesBoxes[1]);  // a second tap during the press serves nothing more
    game().run(0.2);
    EXPECT_EQ(h->Customers.ServedDishCount[1], 1);
    EXPECT_TRUE(h->Customers.OrderDone[1]);
    EXPECT_EQ(h->ReachedValue, 1);  // a dish goal
    EXPECT_FALSE(h->FriesBoxes[1]->isVisible());
    EXPECT_EQ(h->FriesBoxes[1]->getTag(), 9);
    EXPECT_TRUE(Ready(h->FriesBoxes[2]));
    EXPECT_EQ(TotalLocalCoin, 20);
    engine::SavedSettings& saved = Settings();
    EXPECT_EQ(saved.getIntegerForKey("Hotdog_FriesCount"), 50);
    EXPECT_TRUE(saved.getBoolForKey("isTaskDone46"));
    EXPECT_FALSE(saved.getBoolForKey("Alert_Open46"));

    // nobody waits for fries now: a tap leaves the box ready
    tapNode(h->FriesBoxes[2]);
    game().run(0.3);
    EXPECT_TRUE(Ready(h->FriesBoxes[2]));

    tapNode(h->FriesFryer);
    game().run(4.05);
    EXPECT_TRUE(h->FriesBoxes[1]->isVisible());
    EXPECT_GT(h->FriesBoxes[1]->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(Ready(h->FriesBoxes[2]));
    game().run(0.3);
    EXPECT_TRUE(Ready(h->FriesBoxes[1]));
    EXPECT_EQ(h->FriesBoxes[1]->getPosition(), engine::Vec2(770, 201));

    tapNode(h->FriesFryer);
    EXPECT_TRUE(Frying(h));
    game().run(4.05);
    EXPECT_FALSE(Frying(h));
    for (int p = 1; p <= 2; ++p) {
        EXPECT_TRUE(Ready(h->FriesBoxes[p])) << p;
        EXPECT_EQ(h->FriesBoxes[p]->getPosition(),
                  (p == 1 ? engine::Vec2(770, 201) : engine::Vec2(940, 201)));
    }
    tapNode(h->FriesFryer);
    EXPECT_TRUE(Frying(h));
}

TEST_F(HotdogFriesTest, TheFriesCountStopsAt500) {
    game().setInt("Hotdog_FriesCount", 500);
    game().setBool("isTaskDone46", false);
    Hotdog* h = friesStage(1);
    ASSERT_NE(h, nullptr);
    tapNode(h->FriesFryer);
    game().run(5.4);
    tapNode(h->FriesBoxes[1]);
    game().run(0.2);
    EXPECT_EQ(h->Customers.ServedDishCount[1], 1);
    EXPECT_EQ(Settings().getIntegerForKey("Hotdog_FriesCount"), 500);
    EXPECT_FALSE(Settings().getBoolForKey("isTaskDone46"));
}

// With InstantCook the batch ends in the frame after the tap and the boxes are ready 0.3 s later,
// before customer 1 has sat: a box tapped then stays ready until somebody wants it.
TEST_F(HotdogFriesTest, InstantCookFriesAtOnce) {
    tutorialsDone();
    game().setInt("Hotdog_FriesBoxNo", 1);  // given by the stage, not bought
    game().setInt("BoosterNo3", 1);
    isOneTime = false;
    select(4, 18, 1, 93);
    open(1);
    game().run(0.7);
    game().setInt("WhichBooster", 3);  // chosen on the level-start page
    ASSERT_TRUE(game().tapSprite("alert_start_button3.png"));
    ASSERT_TRUE(runUntil([] { return isOneTime; }, 8));
    Hotdog* h = hotdog();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(h->isInstantCook);
    EXPECT_FLOAT_EQ(h->FriesTime(), 0);
    tapNode(h->FriesFryer);
    game().step();
    game().step();
    EXPECT_FALSE(Frying(h));
    EXPECT_TRUE(h->FriesBoxes[1]->isVisible());
    game().run(0.3);
    EXPECT_TRUE(Ready(h->FriesBoxes[1]));
    ASSERT_EQ(h->Customers.PatienceBar[1]->getNumberOfRunningActions(), 0);
    tapNode(h->FriesBoxes[1]);
    game().run(0.2);
    EXPECT_TRUE(Ready(h->FriesBoxes[1]));
    EXPECT_EQ(h->Customers.ServedDishCount[1], 0);
    game().run(0.8);
    tapNode(h->FriesBoxes[1]);
    game().run(0.2);
    EXPECT_EQ(h->Customers.ServedDishCount[1], 1);
}

// Every level-18 stage's first customer orders fries, or the tutorial could never end.
TEST_F(HotdogFriesTest, TheFirstCustomerOfEveryLevel18StageOrdersFries) {
    tutorialsDone();
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        Hotdog* h = startStage(18, stage);
        ASSERT_NE(h, nullptr);
        bool fries = false;
        for (int j = 1; j <= h->Customers.Dishes(1); ++j)
            fries = fries || h->Customers.OrderIcon[1][j]->getName() == "Fries";
        EXPECT_TRUE(fries);
    }
}

// The tutorial customer waits with a full bar, so fries served 45 s after the start still end the
// tutorial and bring the other customers in.
TEST_F(HotdogFriesTest, TheLevel18TutorialEndsWithTheFirstFriesServed) {
    tutorialsDone();
    game().setBool("isFriesHintDone", false);
    game().setInt("Hotdog_FriesBoxNo", 0);  // the stage grants the station
    Hotdog* h = startedStage(18, 1);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Settings().getIntegerForKey("Hotdog_FriesBoxNo"), 1);
    EXPECT_TRUE(h->FriesTutorialRunning());
    for (int g = 1; g <= 6; ++g)
        EXPECT_FALSE(h->TapGates[g]) << g;
    EXPECT_TRUE(h->TapGates[7]);
    game().run(1.1);
    EXPECT_TRUE(h->TutorialHighlight->isVisible());
    EXPECT_TRUE(h->TutorialNote->isVisible());
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_fries_fryer_indication.png");

    game().run(43.5);
    EXPECT_FLOAT_EQ(h->Customers.PatiencePercent(1), 100);
    EXPECT_GT(h->Customers.PatienceBar[1]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(h->Customers.MoodStage[1], 0);
    EXPECT_EQ(h->Customers.ArrivalCount, 1);
    // the cups stay shut
    tapNode(h->Glasses[1]);
    EXPECT_EQ(h->Glasses[1]->getTag(), 10);

    tapNode(h->FriesFryer);
    EXPECT_TRUE(Frying(h));
    EXPECT_FALSE(h->TapGates[7]);
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_fries_fryer_indication1.png");
    game().run(5.35);
    ASSERT_TRUE(Ready(h->FriesBoxes[1]));
    EXPECT_EQ(Picture(h->TutorialHighlight), "hotdog_fries_indication.png");
    EXPECT_TRUE(h->TapGates[6]);
    EXPECT_FALSE(h->TapGates[7]);  // the fryer stays shut until the fries are served

    const double served = game().elapsed();
    tapNode(h->FriesBoxes[1]);
    game().run(0.2);
    EXPECT_TRUE(Settings().getBoolForKey("isFriesHintDone"));
    EXPECT_FALSE(h->FriesTutorialRunning());
    EXPECT_FALSE(h->TutorialHighlight->isVisible());
    EXPECT_FALSE(h->TutorialNote->isVisible());
    for (int g = 1; g <= 7; ++g)
        EXPECT_TRUE(h->TapGates[g]) << g;
    EXPECT_TRUE(h->Customers.OrderDone[1]);
    // customers 2, 3 and 4 at once and Ch_Time apart; customer 5 takes the seat of customer 1
    const auto arrived = [h](int customer) {
        for (int i = 1; i <= h->Customers.ArrivalCount; ++i)
            if (h->Customers.ArrivalOrder[i] == customer) return true;
        return false;
    };
    EXPECT_TRUE(arrived(2));
    EXPECT_TRUE(arrived(5));
    EXPECT_EQ(h->Customers.SeatOf(5), 1);
    for (int customer : {3, 4}) {
        SCOPED_TRACE(customer);
        ASSERT_TRUE(runUntil([&] { return arrived(customer); }, 11));
        EXPECT_NEAR(game().elapsed() - served, 10 * (customer - 2), 0.25);
    }
    // the customers after the tutorial lose patience as usual
    EXPECT_LT(h->Customers.PatiencePercent(2), 100);
    EXPECT_GT(h->Customers.MoodStage[2], 0);
}

}  // namespace
