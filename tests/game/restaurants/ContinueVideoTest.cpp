// A rewarded video answers a continue offer only when that offer asked for it: a finished video
// left in the store from before the stage, or reported mid-stage without a request, buys no
// continue in any restaurant, and never keeps the offer's video button from asking.

#include "engine/platform/SavedSettings.h"
#include "game/app/Settings.h"
#include "game/app/TutorialTable.h"
#include "game/goals/StageGoalTable.h"
#include "tests/game/restaurants/RestaurantFixture.h"

namespace {

class ContinueVideoTest : public StageTest {
protected:
    void tutorialsDone() {
        for (const TutorialRow& row : kTutorials)
            game().setBool(row.doneKey, true);
    }

    // The restaurant's first stage that runs against a clock, as the goal table has it.
    static std::pair<int, int> firstTimedStage(int restaurant) {
        for (int level = 1; level <= StageGoalTable::levelCount(restaurant); ++level)
            for (int stage = 1; stage <= 3; ++stage)
                if (StageGoalTable::find(restaurant, level, stage)->timer) return {level, stage};
        ADD_FAILURE() << "restaurant " << restaurant << " has no timed stage";
        return {1, 1};
    }
};

TEST_F(ContinueVideoTest, AVideoLeftFromBeforeTheStageBuysNoContinue) {
    tutorialsDone();
    struct Case {
        int restaurant;
        const char* name;
    };
    for (const Case& c :
         {Case{1, "Burger"}, Case{2, "Steak"}, Case{3, "Donut"}, Case{4, "Hotdog"}, Case{5, "Sandwich"}}) {
        SCOPED_TRACE(c.name);
        // a video that ended after its offer had closed, or in an earlier run
        game().setBool("V4VC_VideoAdd", true);
        isOneTime = false;  // as the map's entry leaves it
        RestaurantFrame* stage = openStage(c.restaurant, 1, 1);
        ASSERT_NE(stage, nullptr);
        EXPECT_FALSE(Settings().getBoolForKey("V4VC_VideoAdd")) << "the stage starts without it";

        // every customer leaves unserved: the offer opens and waits for the player
        ASSERT_TRUE(runUntil([] { return AlertNo == 13; }, 400));
        game().run(1.0);
        EXPECT_EQ(AlertNo, 13);
        EXPECT_TRUE(isLevelFail);
        EXPECT_NE(stage->getChildByTag(AlertTag), nullptr);
        EXPECT_EQ(stage->AddedCustomerCount, 0);

        // the video the offer asks for buys its customer
        watchOfferVideo();
        game().step();
        game().step();
        EXPECT_FALSE(isLevelFail);
        EXPECT_EQ(stage->getChildByTag(AlertTag), nullptr);
        EXPECT_EQ(stage->AddedCustomerCount, 1);
        EXPECT_FALSE(Settings().getBoolForKey("V4VC_VideoAdd"));
    }
}

// A late report of an earlier video, nobody having asked: mid-stage, before the offer opens, or
// while the offer waits for the player. The offer's button still asks, and the video it asked for
// buys one customer, or ten seconds on a timed stage.
TEST_F(ContinueVideoTest, AnUnaskedReportNeitherBuysTheContinueNorStopsTheButtonAsking) {
    tutorialsDone();
    struct Case {
        int restaurant;
        const char* name;
        bool timed;
        bool reportWhileOfferWaits;  // else mid-stage, a second after the stage starts
    };
    for (const Case& c :
         {Case{1, "Burger", false, false}, Case{1, "Burger", true, true}, Case{2, "Steak", false, false},
          Case{2, "Steak", true, true}, Case{3, "Donut", false, false}, Case{3, "Donut", true, true},
          Case{4, "Hotdog", false, true}, Case{4, "Hotdog", true, false}, Case{5, "Sandwich", false, true},
          Case{5, "Sandwich", true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.name << (c.timed ? " timed" : " customers")
                     << (c.reportWhileOfferWaits ? ", report while the offer waits" : ", report mid-stage"));
        const auto [level, sub] = c.timed ? firstTimedStage(c.restaurant) : std::pair{1, 1};
        const int offerKind = c.timed ? 14 : 13;
        isOneTime = false;  // as the map's entry leaves it
        RestaurantFrame* stage = openStage(c.restaurant, level, sub);
        ASSERT_NE(stage, nullptr);
        ASSERT_EQ(isTimer, c.timed);
        stepToStart();
        game().run(1.0);
        if (!c.reportWhileOfferWaits) {
            ASSERT_TRUE(game().host("myCppFunction"));
        }

        // nobody is served: the offer opens and waits for the player
        ASSERT_TRUE(runUntil([&] { return AlertNo == offerKind; }, 600));
        game().run(1.0);
        ASSERT_EQ(AlertNo, offerKind);
        if (c.reportWhileOfferWaits) {
            ASSERT_TRUE(game().host("myCppFunction"));
            game().run(0.5);
        }
        EXPECT_TRUE(isLevelFail) << "an unasked report buys nothing";
        EXPECT_NE(stage->getChildByTag(AlertTag), nullptr);
        EXPECT_EQ(stage->AddedCustomerCount, 0);

        const int asked = hostCalls("loadAdcolony_Reward");
        ASSERT_TRUE(game().tapSprite("alert_customer_add_button2.png"));
        EXPECT_EQ(hostCalls("loadAdcolony_Reward"), asked + 1) << "the button asks for a video";
        game().run(0.5);
        EXPECT_TRUE(isLevelFail) << "nothing is bought before the video ends";
        ASSERT_TRUE(game().host("myCppFunction"));
        game().run(0.5);

        EXPECT_FALSE(isLevelFail);
        EXPECT_EQ(stage->getChildByTag(AlertTag), nullptr);
        EXPECT_FALSE(Settings().getBoolForKey("V4VC_VideoAdd"));
        if (c.timed) {
            EXPECT_EQ(stage->AddedCustomerCount, 0);
            EXPECT_GE(stage->HeaderCounter, 9);
            EXPECT_LE(stage->HeaderCounter, 10);
        } else {
            EXPECT_EQ(stage->AddedCustomerCount, 1);
        }
    }
}

}  // namespace
