// The lives pages over the map: the countdown from the stored life clock, the heart, the life at
// 0:00 and the next wait, the refill for diamonds and the life video.

#include <gtest/gtest.h>

#include "engine/scene/ProgressBar.h"
#include "tests/game/popups/MetaPopupTest.h"

namespace metapopups {
namespace {

class LivesPages : public MetaPopupTest {
protected:
    // The life wait as begun on `day` (counted as At counts, 0: an older store that kept no day) at
    // hour:minute:second, with that many lives.
    void lifeWaitBegun(int day, int hour, int minute, int second, int lives) {
        game().setInt("StoreDayForLife", day == 0 ? 0 : maptest::DayOf(day));
        game().setInt("StoreHourForLife", hour);
        game().setInt("StoreMinForLife", minute);
        game().setInt("StoreSecForLife", second);
        game().setInt("TotalLife", lives);
        TotalLife = lives;
    }

    // The lives page at `now` with the life wait begun that day at hour:minute:second.
    AllAlert* openLives(int64_t now, int hour, int minute, int second, int lives = 3, int diamonds = 50,
                        int day = 1) {
        mapAt(now);
        lifeWaitBegun(day, hour, minute, second, lives);
        game().setInt("TotalDiamond", diamonds);
        TotalDiamond = diamonds;
        return open(4);
    }
};

TEST_F(LivesPages, CountdownFromTheStoredClock) {
    struct Case {
        int64_t now;
        int day, hour, minute, second;  // day 0: a store that kept no day
        const char* shown;              // at opening
        const char* afterOneTick;
    };
    const Case cases[] = {
        {At(1, 10, 20, 5), 1, 10, 20, 5, "29:60", "29:59"},  // begun this very second
        {At(1, 11, 5), 1, 10, 50, 0, "14:60", "14:59"},
        {At(2, 0, 5), 1, 23, 50, 0, "14:60", "14:59"},    // a quarter of an hour over midnight
        {At(1, 12, 5), 1, 10, 10, 0, "00:00", "00:00"},   // nearly two hours: over
        {At(2, 10, 25), 1, 10, 20, 0, "00:00", "00:00"},  // a day later in the same hour: over
        {At(1, 10, 25, 50), 1, 10, 20, 0, "24:10", "24:09"},
        {At(1, 11, 5), 1, 10, 30, 20, "00:00", "00:00"},  // the wait is over: no tick
        {At(1, 10, 0), 2, 10, 20, 0, "29:60", "29:59"},   // the clock set back a day: no more than the wait
        // a store without the day reads the hour and minute as before
        {At(1, 12, 5), 0, 10, 10, 0, "29:60", "29:59"},  // 35 minutes by the minute rule, capped
        {At(2, 0, 5), 0, 23, 50, 0, "14:60", "14:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " " << c.hour << ":" << c.minute);
        openLives(c.now, c.hour, c.minute, c.second, 3, 50, c.day);
        EXPECT_EQ(countdown(), c.shown);
        game().run(1.0);
        EXPECT_EQ(countdown(), c.afterOneTick);
    }
}

TEST_F(LivesPages, TheMapAndItsLivesButtonCountRealTimeAcrossDays) {
    struct Case {
        int day, hour, minute, lives;  // the life wait begun; day 0: a store that kept no day
        int64_t now;
        int livesAfter;
        const char* shown;  // the lives page's countdown, or null for the full-lives notice
    };
    const Case cases[] = {
        {1, 10, 20, 1, At(2, 11, 20), 5, nullptr},  // 25 hours: every life back
        {1, 10, 50, 2, At(2, 10, 20), 5, nullptr},  // 23 hours 30 minutes
        {1, 23, 50, 3, At(2, 0, 5), 3, "14:60"},    // a quarter of an hour over midnight
        {1, 23, 50, 3, At(2, 0, 20), 4, "29:60"},   // half an hour: a life, the next wait begins
        {1, 10, 10, 4, At(1, 10, 35), 4, "04:60"},
        {2, 10, 20, 3, At(1, 10, 0), 3, "29:60"},  // the clock set back a day: nothing due yet
        // a store without the day: its clock is read within one day, as it was made
        {0, 10, 50, 2, At(2, 10, 20), 2, "29:60"},
        {0, 23, 50, 3, At(2, 0, 20), 4, "29:60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "day " << c.day << " " << c.hour << ":" << c.minute << " with " << c.lives);
        freshScene();
        AlertNo = 0;  // the last case's page went with its map, as a closed one
        game().clockSet(c.now);
        bonusTaken();
        lifeWaitBegun(c.day, c.hour, c.minute, 0, c.lives);
        LevelSelect* m = enterMap();
        EXPECT_EQ(savedInt("TotalLife"), c.livesAfter);
        EXPECT_EQ(m->LifeLabel->getString(), std::to_string(c.livesAfter) + "/");
        tapNode(m->LifeButton);
        game().run(0.7);
        if (c.shown) {
            ASSERT_EQ(AlertNo, 4);
            EXPECT_EQ(countdown(), c.shown);
        } else {
            EXPECT_EQ(AlertNo, 5);
        }
    }
}

TEST_F(LivesPages, HeartStartsAtTheShareOfTheWaitGoneBy) {
    openLives(At(1, 10, 20, 5), 10, 20, 5);
    EXPECT_NEAR(alert()->HeartBar->getPercentage(), 3.0f, 0.1f);
    openLives(At(1, 11, 5), 10, 30, 20);
    EXPECT_EQ(alert()->HeartBar->getPercentage(), 98.0f);
}

TEST_F(LivesPages, CountdownAtZeroAddsTheLifeAndStartsTheNextWait) {
    openLives(At(1, 10, 30, 0), 10, 0, 2, 3);
    EXPECT_EQ(countdown(), "00:02");
    game().run(2.2);
    EXPECT_EQ(savedInt("TotalLife"), 4);
    EXPECT_EQ(TotalLife, 4);
    EXPECT_EQ(alert()->HeartBar->getPercentage(), 100.0f);
    // no video was watched: diamonds handed over now are credited at once
    EXPECT_FALSE(isVideoForLife);
    DiamonAddNo = 7;
    pollAgain();
    EXPECT_EQ(savedInt("TotalDiamond"), 57);

    game().run(3.0);
    EXPECT_EQ(countdown(), "29:60");
    EXPECT_EQ(savedInt("StoreHourForLife"), 10);
    EXPECT_EQ(savedInt("StoreMinForLife"), 30);
    EXPECT_NEAR(alert()->HeartBar->getPercentage(), 3.0f, 0.1f);
    game().run(1.0);
    EXPECT_EQ(countdown(), "29:59");
}

TEST_F(LivesPages, CountdownAtZeroWithFiveLivesAddsNone) {
    openLives(At(1, 10, 30, 0), 10, 0, 1, 5);
    game().run(1.5);
    EXPECT_EQ(savedInt("TotalLife"), 5);
}

TEST_F(LivesPages, RefillForDiamondsAgainstTheSavedBalance) {
    struct Case {
        int lives, diamondsAtOpening, diamondsAtTap;
        int livesAfter, diamondsAfter;
        bool pageGone;
    };
    const Case cases[] = {
        {3, 120, 120, 5, 20, true},
        {2, 150, 150, 5, 50, true},
        {3, 99, 99, 3, 99, false},   // greyed from the start
        {3, 150, 60, 3, 60, false},  // spent elsewhere since the page opened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamondsAtTap);
        AllAlert* page = openLives(At(1, 10, 0), 10, 0, 0, c.lives, c.diamondsAtOpening);
        game().setInt("TotalDiamond", c.diamondsAtTap);
        // the refill button stands under the video button
        const engine::Vec2 refill =
            page->Panel->convertToWorldSpace({page->Panel->getContentSize().width / 2, 74});
        game().tap(refill.x, refill.y);
        pollAgain();
        EXPECT_EQ(savedInt("TotalLife"), c.livesAfter);
        EXPECT_EQ(savedInt("TotalDiamond"), c.diamondsAfter);
        EXPECT_EQ(TotalDiamond, c.diamondsAfter);
        EXPECT_EQ(popup() == nullptr, c.pageGone);
        // not a close
        if (c.pageGone) {
            EXPECT_EQ(AlertNo, 4);
        }
    }
}

TEST_F(LivesPages, LifeVideoIsPaidByTheMap) {
    AllAlert* page = openLives(At(1, 10, 0), 10, 0, 0, 3);
    tapNode(page->VideoButton);
    EXPECT_TRUE(isVideoForLife);
    EXPECT_EQ(videoRequests(), 1);
    game().host("myCppFunction");
    pollAgain();
    EXPECT_EQ(savedInt("TotalLife"), 4);
    EXPECT_FALSE(savedBool("V4VC_VideoAdd"));
}

TEST_F(LivesPages, FiveLivesGreyBothButtons) {
    AllAlert* page = openLives(At(1, 10, 0), 10, 0, 0, 5, 500);
    EXPECT_EQ(picture(page->VideoButton), "alert_life_button2_1.png");
    tapNode(page->VideoButton);
    EXPECT_FALSE(isVideoForLife);
    EXPECT_EQ(videoRequests(), 0);
}

TEST_F(LivesPages, FullLivesNoticeLeavesByItsButton) {
    mapAt(At(1, 10, 0));
    open(5);
    // the OK button stands at the foot of the panel
    AllAlert* page = alert();
    const engine::Vec2 ok = page->Panel->convertToWorldSpace({page->Panel->getContentSize().width / 2, 73});
    game().tap(ok.x, ok.y);
    game().run(1.0);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(AlertNo, 5);
}

}  // namespace
}  // namespace metapopups
