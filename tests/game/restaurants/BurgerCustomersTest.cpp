// The Burger's customers: arrivals and seats, patience and moods, leaving, reward flights.

#include <set>

#include "engine/scene/ProgressBar.h"
#include "tests/game/restaurants/BurgerFixture.h"

namespace {

// Opens Burger stages and checks the customer line against simulated time. Tutorials are marked
// done first, because the level 1 tutorial holds back arrivals and moods. Several tests wait for
// MoodStage[1] to become 1, which marks customer 1 as seated, and measure from that moment: full
// patience lasts 40 s, so the four moods begin at 0, 10, 20 and 30 s. Checks stand a little before
// and after such a boundary, as time advances in frames.
class BurgerCustomersTest : public BurgerTest {
protected:
    // A customer is on its way in or seated: its skeleton has left its parking place.
    static bool walking(const Burger* b, int c) {
        return b->Customers.CustomerSkeleton[c]->getNumberOfRunningActions() > 0;
    }
    static float x(const Burger* b, int c) { return b->Customers.CustomerSkeleton[c]->getPositionX(); }
};

TEST_F(BurgerCustomersTest, FirstFourArriveTenSecondsApartAndWalkOneSecond) {
    tutorialsDone();
    Burger* b = startedStage(1, 2);
    ASSERT_NE(b, nullptr);
    const double start = game().elapsed();
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const float parked = x(b, k);
        // Aims at a time counted from the start, so rounding in earlier runs does not add up. For
        // k = 3 this stops at 19.9 s, still parked; 20.5 s is mid-walk and 21.1 s is past the
        // one-second walk.
        game().run(start + (k - 1) * 10 - 0.1 - game().elapsed());
        EXPECT_FLOAT_EQ(x(b, k), parked);
        game().run(0.6);
        EXPECT_NE(x(b, k), parked);
        game().run(0.6);
        EXPECT_FLOAT_EQ(x(b, k), b->Customers.CustomerX[k]);
        // Patience starts to run down only after the walk, so a bar with a running action also
        // shows that the customer has sat down.
        EXPECT_GT(b->Customers.PatienceBar[k]->getNumberOfRunningActions(), 0u);
    }
    EXPECT_FLOAT_EQ(b->Customers.CustomerX[1], 0);
    EXPECT_FLOAT_EQ(b->Customers.CustomerX[2], 767);
    EXPECT_FLOAT_EQ(b->Customers.CustomerX[3], 267);
    EXPECT_FLOAT_EQ(b->Customers.CustomerX[4], 512);
    const int order[] = {1, 2, 3, 4};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(b->Customers.ArrivalOrder[i], order[i - 1]);
}

TEST_F(BurgerCustomersTest, LooksAreFifteenDistinctThenRepeat) {
    tutorialsDone();
    // The looks are already dealt when the scene opens, so there is no need to wait for the goal
    // note to close.
    Burger* b = startStage(25, 3);  // 47 customers
    ASSERT_NE(b, nullptr);
    std::set<int> first;
    for (int m = 1; m <= 15; ++m)
        first.insert(b->Customers.CustomerLook[m]);
    // Fifteen different whole numbers with lowest 1 and highest 15 must be exactly 1 to 15, in
    // whatever order they were dealt.
    EXPECT_EQ(first.size(), 15u);
    EXPECT_EQ(*first.begin(), 1);
    EXPECT_EQ(*first.rbegin(), 15);
    // Comparing with the customer 15 places earlier covers the whole line by steps: customer 47
    // matches 32, then 17, then 2.
    for (int m = 16; m <= b->Customers.Count(); ++m)
        EXPECT_EQ(b->Customers.CustomerLook[m], b->Customers.CustomerLook[m - 15]) << m;
}

TEST_F(BurgerCustomersTest, MoodsEveryQuarterThenLeavesAndTheSeatIsRefilled) {
    tutorialsDone();
    Burger* b = startedStage(1, 2);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(runUntil([&] { return b->Customers.MoodStage[1] == 1; }, 2));
    const double seated = game().elapsed();
    const char* moods[] = {"_animation_happy", "_animation_smile", "_animation_sad", "_animation_angry"};
    const std::string look = std::to_string(b->Customers.CustomerLook[1]);
    for (int m = 1; m <= 4; ++m) {
        SCOPED_TRACE(m);
        // The extra 0.1 s lands just inside each mood: for m = 3 the check is at 20.1 s, after the
        // change at 20 s.
        game().run(seated + (m - 1) * 10 + 0.1 - game().elapsed());
        EXPECT_EQ(b->Customers.MoodStage[1], m);
        EXPECT_EQ(b->Customers.CustomerSkeleton[1]->getCurrentAnimationName(0), look + moods[m - 1]);
    }
    // Brackets the end of patience: at 39.8 s the customer still sits with a little left, and must
    // be gone within the next half second.
    game().run(seated + 39.8 - game().elapsed());
    EXPECT_FALSE(b->Customers.Gone[1]);
    EXPECT_GT(b->Customers.PatiencePercent(1), 0);
    ASSERT_TRUE(runUntil([&] { return b->Customers.Gone[1]; }, 0.5));
    game().step();
    EXPECT_EQ(b->CustomersDone, 1);
    EXPECT_EQ(b->CustomersLeft, 8);
    // customer 5 takes seat 1, walking in from the left in 2 s
    EXPECT_EQ(b->Customers.LastCustomerNo, 5);
    // A skeleton's name carries its seat: the newcomer is CH1 for seat 1, while the customer who
    // left is renamed Done.
    EXPECT_EQ(b->Customers.CustomerSkeleton[5]->getName(), "CH1");
    EXPECT_EQ(b->Customers.CustomerSkeleton[1]->getName(), "Done");
    game().run(1.9);
    EXPECT_LT(x(b, 5), 0);
    game().run(0.2);
    EXPECT_FLOAT_EQ(x(b, 5), 0);
    EXPECT_EQ(b->Customers.CustomerCoin[5]->getPosition(), engine::Vec2(106, 400));
}

TEST_F(BurgerCustomersTest, APauseHoldsPatienceAndMoods) {
    tutorialsDone();
    Burger* b = startedStage(1, 2);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(runUntil([&] { return b->Customers.MoodStage[1] == 1; }, 2));
    const double seated = game().elapsed();
    game().run(15);
    b->PauseAction();
    const float held = b->Customers.PatiencePercent(1);
    // Elapsed time goes on during the pause, so later targets include these 20 s: seated + 40.1
    // means 20.1 s of patience used, which is mood 3. Mood 4 follows at 30.1 s and the departure
    // at 40.1 s.
    game().run(20);
    EXPECT_FLOAT_EQ(b->Customers.PatiencePercent(1), held);
    EXPECT_EQ(b->Customers.MoodStage[1], 2);
    b->ResumeAction();
    game().run(seated + 40.1 - game().elapsed());
    EXPECT_EQ(b->Customers.MoodStage[1], 3);
    game().run(10);
    EXPECT_EQ(b->Customers.MoodStage[1], 4);
    EXPECT_FALSE(b->Customers.Gone[1]);
    game().run(10);
    EXPECT_TRUE(b->Customers.Gone[1]);
}

TEST_F(BurgerCustomersTest, AnAngryCustomerFailsAnAngryStage) {
    tutorialsDone();
    // Both stages are of level 3 and see the same angry customer; only stage 3 has the condition,
    // so stage 1 shows that anger alone does not fail a stage.
    for (const auto& [level, stage, fails] : {std::tuple{3, 3, true}, std::tuple{3, 1, false}}) {
        SCOPED_TRACE(testing::Message() << level << "/" << stage);
        Burger* b = startedStage(level, stage);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(runUntil([&] { return b->Customers.MoodStage[1] == 1; }, 2));
        game().run(29.8);
        EXPECT_FALSE(b->BlackScreen->isVisible());
        game().run(0.3);
        EXPECT_EQ(b->BlackScreen->isVisible(), fails);
        EXPECT_EQ(b->FailNote->isVisible(), fails);
        EXPECT_EQ(isCondition1Fail, fails);
        if (fails) {
            EXPECT_EQ(b->FailLabel->getString(), "Keep customers happy and let nobody leaves.");
            // Anger begins after 30 of the 40 s, which leaves 25 % on the bar.
            EXPECT_NEAR(b->Customers.PatiencePercent(1), 25, 0.5);
        }
    }
}

// Customers who all leave unserved end the stage: every visit counts once and the stage is judged.
TEST_F(BurgerCustomersTest, AStageLetGoIsJudged) {
    tutorialsDone();
    Burger* b = startedStage(1, 2);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(runUntil([&] { return isLevelFail; }, 200));
    EXPECT_EQ(b->CustomersDone, 9);
    // The offer opens about a second after the stage is judged, so the popup is checked only now.
    game().run(1.1);
    EXPECT_EQ(b->CustomersLeft, 0);
    EXPECT_EQ(AlertNo, 13);
    EXPECT_NE(b->getChildByTag(AlertTag), nullptr);
}

// A customer whose patience ends leaves and is counted even when the header count says nobody is left.
TEST_F(BurgerCustomersTest, ATimeoutAfterTheCountReachedZeroStillCounts) {
    tutorialsDone();
    Burger* b = startedStage(1, 2);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(runUntil([&] { return b->Customers.MoodStage[1] == 1; }, 2));
    // Forces the header count to zero while customer 1 still sits. The departure must raise
    // CustomersDone all the same, and must not take the count below zero.
    b->CustomersLeft = 0;
    game().run(40.2);
    EXPECT_TRUE(b->Customers.Gone[1]);
    EXPECT_EQ(b->CustomersDone, 1);
    EXPECT_EQ(b->CustomersLeft, 0);
    game().run(2);
    EXPECT_FALSE(b->Customers.CustomerSkeleton[1]->isVisible());
}

}  // namespace

namespace {

// A like is earned only on a like stage, and only with 40 % of the patience or more left.
TEST_F(BurgerCustomersTest, ALikeNeedsFortyPercent) {
    tutorialsDone();
    struct Case {
        int level, stage;
        double servedAt;
        int likes;
    };
    // At 23 s, 17 of 40 s are left, or 42.5 %, enough for a like; at 25 s it is 37.5 %, too
    // little. Stage 1/1 is served early but has no like target.
    for (const Case& c : {Case{1, 3, 23, 1}, Case{1, 3, 25, 0}, Case{1, 1, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.stage << " at " << c.servedAt);
        Burger* b = startedStage(c.level, c.stage);
        ASSERT_NE(b, nullptr);
        // Cooking begins before the customer sits down, and the 6 s run below completes it, so
        // both burgers wait on their plates and the serving time alone decides the like.
        startBurgers(b, 2);
        ASSERT_TRUE(runUntil([&] { return b->Customers.MoodStage[1] == 1; }, 2));
        const double seated = game().elapsed();
        game().run(6);
        finishBurgers(b);
        ASSERT_EQ(b->PlateBun[1]->getName(), "S_B");
        ASSERT_EQ(b->PlateBun[2]->getName(), "S_B");
        game().run(seated + c.servedAt - game().elapsed());
        tapNode(b->PlateBun[1]);
        if (c.level == 1 && c.stage == 1) {
            // 1/1's first customer orders a burger and a juice
            ASSERT_TRUE(runUntil([&] { return b->Drinks.Glass[1]->getTag() == kGlassFull; }, 2));
            tapNode(b->Drinks.Glass[1]);
            game().run(0.2);
        } else {
            // The first customer of 1/3 wants two burgers, so the order is complete only with this
            // second one.
            tapNode(b->PlateBun[2]);
        }
        EXPECT_TRUE(b->Customers.OrderDone[1]);
        EXPECT_EQ(b->ReachedValue, isLikeTarget ? c.likes : 0);
        game().run(0.4);
        if (isLikeTarget) {
            // An earned like hides the icon at the customer and raises the header's number;
            // without one the icon stays.
            EXPECT_EQ(b->Customers.LikeIcon[1]->isVisible(), c.likes == 0);
            EXPECT_EQ(b->Header.HeaderDoneLabel->getString(), std::to_string(c.likes));
        }
    }
}

// Flights leave nothing behind: a long stage with many serves ends with the nodes it started with.
TEST_F(BurgerCustomersTest, FlightsAreRemovedWhenTheyLand) {
    tutorialsDone();
    Burger* b = startedStage(8, 3);  // coins, 100 s
    ASSERT_NE(b, nullptr);
    const double start = game().elapsed();
    int early = 0;
    int serves = 0;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Stops 5 s before the 100 s clock runs out, so no end-of-stage popup adds its own nodes to
    // the count.
    while (game().elapsed() < start + 95) {
        for (int g = 1; g <= b->Drinks.Count(); ++g)
            if (b->Drinks.Glass[g]->isVisible() && b->Drinks.Glass[g]->getTag() == kGlassFull) {
                tapNode(b->Drinks.Glass[g]);
                // Counts taps on full glasses, whether or not a customer took the juice; the coins
                // checked below show that some were sold.
                ++serves;
            }
        game().run(0.25);
        // The baseline is taken once, at the first pass after 10 s, when play is under way; zero
        // means not taken yet.
        if (!early && game().elapsed() >= start + 10) early = nodeCount(scene);
    }
    EXPECT_GT(serves, 10);
    EXPECT_GT(TotalLocalCoin, 0);
    // Customers and dishes shift the count a little, hence the margin of 8. One node left behind
    // by each of more than ten serves would exceed it.
    EXPECT_NEAR(nodeCount(scene), early, 8);
}

}  // namespace
