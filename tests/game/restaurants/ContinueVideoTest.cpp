// A rewarded video answers a continue offer only when that offer asked for it: a finished video
// left in the store from before the stage buys no continue in any restaurant.

#include "engine/platform/SavedSettings.h"
#include "game/app/Settings.h"
#include "tests/game/restaurants/RestaurantFixture.h"

namespace {

class ContinueVideoTest : public StageTest {
protected:
    void tutorialsDone() {
        for (const char* key : {"isHintDone", "isTomatoHintDone", "isHintDone1", "isLimeHintDone",
                                "isHintDone2", "isCreamHintDone", "isHintDone3", "isMayonnaiseHintDone",
                                "isFriesHintDone", "isHintDone4", "isICHintDone", "isSauceHintDone"})
            game().setBool(key, true);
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

}  // namespace
