// The reward offers over the map: the video for diamonds or coins, the collect page and its
// fly-in credited by the map, and the 15-minute cool-down from the last collect.

#include <gtest/gtest.h>

#include "tests/game/popups/MetaPopupTest.h"

namespace metapopups {
namespace {

class RewardPages : public MetaPopupTest {
protected:
    // The finished video makes the map open the collect page.
    void watchVideo() {
        game().host("myCppFunction");
        pollAgain();
    }

    // Collects the reward page that is up, at that moment.
    void collect(int64_t at) {
        game().run(0.7);
        game().clockSet(at);
        AllAlert* collect = alert();
        // the collect button stands at the foot of the panel
        const engine::Vec2 button =
            collect->Panel->convertToWorldSpace({collect->Panel->getContentSize().width / 2, 78});
        game().tap(button.x, button.y);
        game().tap(button.x, button.y);  // a second tap during the fly-in does nothing
        game().run(3.0);
    }

    static bool enabled(const engine::Sprite* button) { return button->getOpacity() == 255; }
};

TEST_F(RewardPages, VideoForDiamondsCreditedOnTheMapThenCoolDown) {
    mapAt(At(1, 10, 0));
    AllAlert* offer = open(6);
    // no video reward handed out yet: available at once
    EXPECT_EQ(countdown(), "00:00");
    ASSERT_TRUE(enabled(offer->VideoButton));
    tapNode(offer->VideoButton);
    EXPECT_TRUE(isVideoForDiamond);
    EXPECT_EQ(videoRequests(), 1);

    watchVideo();
    ASSERT_EQ(AlertNo, 7);
    collect(At(1, 10, 0, 30));
    EXPECT_EQ(popup(), nullptr);
    const int diamonds = savedInt("TotalDiamond") - 50;
    EXPECT_GE(diamonds, 3);
    EXPECT_LE(diamonds, 15);
    EXPECT_EQ(savedInt("TotalCoin"), 0);
    EXPECT_EQ(savedInt("StoreHourForVideoAd"), 10);
    EXPECT_EQ(savedInt("StoreMinForVideoAd"), 0);
    EXPECT_EQ(savedInt("StoreSecForVideoAd"), 30);
    EXPECT_TRUE(savedBool("DisplayAdTime"));

    // a second video reward within the 15 minutes is refused
    game().clockSet(At(1, 10, 5, 30));
    offer = open(6);
    EXPECT_EQ(countdown(), "09:60");
    EXPECT_FALSE(enabled(offer->VideoButton));
    tapNode(offer->VideoButton);
    game().run(0.3);
    EXPECT_FALSE(isVideoForDiamond);
    EXPECT_EQ(videoRequests(), 1);
}

TEST_F(RewardPages, CoolDownCountsFromTheLastCollect) {
    struct Case {
        int kind;
        int64_t now;
        int day, hour, minute, second;  // of the last collect; day 0: a store that kept no day
        const char* shown;
        bool available;
    };
    const Case cases[] = {
        {6, At(1, 12, 5), 1, 10, 10, 0, "00:00", true},  // nearly two hours: over
        {8, At(2, 10, 5), 1, 10, 0, 0, "00:00", true},   // a day later in the same hour: over
        {6, At(1, 10, 5), 1, 10, 0, 0, "09:60", false},
        {8, At(1, 11, 0), 1, 10, 50, 0, "04:60", false},  // over the hour
        {8, At(1, 10, 0), 2, 10, 0, 0, "14:60", false},   // the clock set back a day: the wait at most
        {6, At(1, 10, 20), 1, 10, 0, 0, "00:00", true},   // over: the free offer records it
        {8, At(1, 10, 20), 1, 10, 0, 0, "00:00", true},
        // a store without the day reads the hour and minute as before
        {6, At(1, 12, 5), 0, 10, 10, 0, "19:60", false},  // hours apart, 20 minutes by the minute rule
        {8, At(1, 11, 0), 0, 10, 50, 0, "04:60", false},  // target minute 65 is 5 in this hour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " " << c.hour << ":" << c.minute);
        mapAt(c.now);
        game().setBool("DisplayAdTime", true);
        game().setBool("ShowVideoForDiamond", false);
        game().setInt("StoreDayForVideoAd", c.day == 0 ? 0 : maptest::DayOf(c.day));
        game().setInt("StoreHourForVideoAd", c.hour);
        game().setInt("StoreMinForVideoAd", c.minute);
        game().setInt("StoreSecForVideoAd", c.second);
        AllAlert* offer = open(c.kind);
        EXPECT_EQ(countdown(), c.shown);
        EXPECT_EQ(enabled(offer->VideoButton), c.available);
        if (c.kind == 6) {
            EXPECT_EQ(savedBool("ShowVideoForDiamond"), c.available);
        }
    }
}

TEST_F(RewardPages, CoolDownRunningOutEnablesBothChoices) {
    mapAt(At(1, 10, 15, 28));
    game().setBool("DisplayAdTime", true);
    game().setBool("ShowVideoForDiamond", false);
    game().setInt("StoreHourForVideoAd", 10);
    game().setInt("StoreMinForVideoAd", 0);
    game().setInt("StoreSecForVideoAd", 30);
    AllAlert* offer = open(8);
    EXPECT_FALSE(enabled(offer->VideoButton));
    EXPECT_FALSE(enabled(offer->CoinVideoButton));
    game().run(2.5);
    EXPECT_EQ(countdown(), "00:00");
    EXPECT_TRUE(savedBool("ShowVideoForDiamond"));
    EXPECT_TRUE(enabled(offer->VideoButton));
    EXPECT_TRUE(enabled(offer->CoinVideoButton));
    EXPECT_EQ(picture(offer->CoinVideoButton), "alert_reward1_button.png");
}

TEST_F(RewardPages, CoinsChoiceThenFreeRewardPaysDiamondsAgain) {
    mapAt(At(1, 10, 0));
    AllAlert* choice = open(8);
    tapNode(choice->CoinVideoButton);
    EXPECT_TRUE(isAdForCoin);
    watchVideo();
    ASSERT_EQ(AlertNo, 7);
    EXPECT_EQ(picture(alert()->Panel), "alert_reward_coin.png");
    collect(At(1, 10, 1));
    const int coins = savedInt("TotalCoin");
    EXPECT_GE(coins, 20);
    EXPECT_LE(coins, 39);

    // the cool-down over, the free offer's video is for diamonds whatever was chosen before
    game().clockSet(At(1, 10, 30));
    game().setBool("ShowVideoForDiamond", true);
    AllAlert* offer = open(6);
    tapNode(offer->VideoButton);
    EXPECT_FALSE(isAdForCoin);
    watchVideo();
    ASSERT_EQ(AlertNo, 7);
    EXPECT_EQ(picture(alert()->Panel), "alert_reward_diamond.png");
}

}  // namespace
}  // namespace metapopups
