// The Hotdog's tea kettle: the stage-start boil, cups served to the first waiting tea order, and
// the refills that start with the first cup tapped.

#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "tests/game/restaurants/HotdogFixture.h"
#include "tests/support/KitchenLevels.h"

namespace {

bool Ready(const engine::Sprite* cup) {
    return cup->isVisible() && cup->getTag() == 10 && cup->getNumberOfRunningActions() == 0;
}

TEST_F(HotdogTest, KettleFillsEveryCupAtTheStart) {
    tutorialsDone();
    struct Case {
        int kettle;
        float seconds;  // boil, then 0.1 s and the 0.3 s slide
        std::vector<engine::Vec2> rest;
    };
    const Case cases[] = {
        {1, 5.4f, {{809, 313}}},
        {3, 3.4f, {{737, 384}, {809, 313}, {920, 306}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kettle);
        testsupport::BuyKitchenLevel("Hotdog_JuiceMachineValue", c.kettle);
        Hotdog* h = startedStage(1, 1);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->JuiceTimerBack->isVisible());
        game().run(c.seconds - 0.1);
        for (size_t i = 1; i <= c.rest.size(); ++i)
            EXPECT_FALSE(Ready(h->Glasses[i])) << i;
        game().run(0.15);
        for (size_t i = 1; i <= c.rest.size(); ++i) {
            EXPECT_TRUE(Ready(h->Glasses[i])) << i;
            EXPECT_EQ(h->Glasses[i]->getPosition(), c.rest[i - 1]) << i;
        }
        EXPECT_FALSE(h->JuiceTimerBack->isVisible());
        // no refill boil before the first cup is tapped
        game().run(6);
        EXPECT_EQ(h->JuiceProgressBar->getNumberOfRunningActions(), 0);
        EXPECT_FALSE(h->teaCupTapped);
    }
}

// L1 S1: customer 1 orders a hot dog and a tea. A double tap within the cup's press serves one tea;
// the kettle then boils and brings the served cup back 3.3 s after the serve, the full cups untouched.
TEST_F(HotdogTest, ACupServesOnceAndComesBackFilled) {
    tutorialsDone();
    testsupport::BuyKitchenLevel("Hotdog_JuiceMachineValue", 3);
    testsupport::BuyKitchenLevel("Hotdog_NoOfGlassUpgade", 2);
    Hotdog* h = startedStage(1, 1);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->OrderRecords[1][2], 2);
    game().run(3.5);
    ASSERT_TRUE(Ready(h->Glasses[1]));
    ASSERT_GT(h->Customers.PatienceBar[1]->getNumberOfRunningActions(), 0);
    EXPECT_FALSE(h->teaCupTapped);

    tapNode(h->Glasses[1]);
    game().run(0.05);
    tapNode(h->Glasses[1]);
    game().run(0.2);  // served at the end of the 0.11 s press
    EXPECT_EQ(h->Customers.ServedDishCount[1], 1);
    EXPECT_EQ(h->Customers.OrderIcon[1][2]->getName(), "Done");
    EXPECT_EQ(h->Customers.OrderIcon[1][1]->getName(), "S_H");
    EXPECT_EQ(h->Customers.PendingCoins[1], 15);
    EXPECT_FALSE(h->Customers.OrderDone[1]);
    EXPECT_TRUE(h->teaCupTapped);
    EXPECT_FALSE(h->Glasses[1]->isVisible());
    EXPECT_EQ(h->Glasses[1]->getTag(), 9);
    EXPECT_TRUE(Ready(h->Glasses[2]));
    EXPECT_TRUE(Ready(h->Glasses[3]));

    game().run(3.1);  // 3.24 s after the serve
    EXPECT_FALSE(Ready(h->Glasses[1]));
    game().run(0.1);
    EXPECT_TRUE(Ready(h->Glasses[1]));
    EXPECT_EQ(h->Glasses[1]->getPosition(), engine::Vec2(737, 384));
    EXPECT_TRUE(Ready(h->Glasses[2]));
    EXPECT_EQ(h->Glasses[2]->getPosition(), engine::Vec2(809, 313));
}

}  // namespace
