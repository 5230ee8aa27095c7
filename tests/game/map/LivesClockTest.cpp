// The lives clock: one life per half hour of local time since the clock last restarted, caught
// up when the map is entered.

#include <gtest/gtest.h>

#include "tests/game/map/MapFixture.h"

namespace maptest {
namespace {

class LivesClock : public MapTest {
protected:
    // Leaves any map first, so that an earlier map's clock does not catch up the new case.
    // The restart's day counts as At counts (1: 1 January 2026); 0 is a store that kept no day.
    void restartedAt(int hour, int minute, int lives, int day = 1) {
        freshScene();
        game().setInt("StoreDayForLife", day == 0 ? 0 : DayOf(day));
        game().setInt("StoreHourForLife", hour);
        game().setInt("StoreMinForLife", minute);
        game().setInt("StoreSecForLife", 7);
        game().setInt("TotalLife", lives);
        TotalLife = lives;
    }
    void clockReads(int hour, int minute) {
        EXPECT_EQ(savedInt("StoreHourForLife"), hour);
        EXPECT_EQ(savedInt("StoreMinForLife"), minute);
    }
};

TEST_F(LivesClock, EnteringTheMapCatchesUpTheLivesDue) {
    struct Case {
        int storeDay, storeHour, storeMin, lives;  // storeDay 0: a store that kept no day
        int day, hour, minute;
        int livesAfter, clockHour, clockMin;
    };
    const Case cases[] = {
        {1, 10, 20, 4, 1, 10, 49, 4, 10, 20},  // not yet half an hour
        {1, 10, 20, 4, 1, 10, 50, 5, 10, 50},
        {1, 23, 50, 3, 2, 0, 20, 4, 0, 20},    // past midnight: 0 h 30 min
        {1, 10, 50, 3, 1, 11, 10, 3, 10, 50},  // 0 h 20 min
        {1, 10, 20, 1, 1, 11, 20, 2, 11, 20},  // equal minutes borrow an hour: 0 h 60 min
        {1, 10, 20, 1, 1, 11, 21, 3, 11, 21},  // 1 h 1 min
        {1, 10, 20, 0, 1, 12, 25, 4, 12, 25},  // 2 h 5 min
        {1, 10, 20, 0, 1, 12, 50, 5, 12, 50},  // 2 h 30 min
        {1, 9, 0, 2, 1, 12, 0, 5, 12, 0},
        {1, 9, 0, 2, 1, 18, 0, 5, 18, 0},
        {1, 10, 50, 2, 2, 10, 20, 5, 10, 20},  // the same hour a day later: 23 h 30 min
        {1, 10, 20, 1, 2, 11, 20, 5, 11, 20},  // 25 hours, not one
        {1, 10, 20, 1, 9, 10, 25, 5, 10, 25},  // a week away
        {1, 10, 0, 5, 1, 11, 1, 5, 11, 1},     // full, but an hour on restarts the clock
        {1, 10, 0, 5, 1, 10, 45, 5, 10, 0},    // full, within the hour: untouched
        {2, 10, 20, 3, 1, 11, 0, 3, 10, 20},   // the clock set back a day: nothing, the restart kept
        // a store that kept no day reads the hour and minute within one day, as before
        {0, 10, 50, 2, 2, 10, 20, 2, 10, 50},
        {0, 10, 50, 2, 2, 11, 20, 3, 11, 20},
        {0, 23, 50, 3, 2, 0, 20, 4, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "day " << c.storeDay << " " << c.storeHour << ":" << c.storeMin << " with " << c.lives
                     << " at day " << c.day << " " << c.hour << ":" << c.minute);
        game().clockSet(At(c.day, c.hour, c.minute));
        bonusTaken();
        restartedAt(c.storeHour, c.storeMin, c.lives, c.storeDay);
        LevelSelect* m = enterMap();
        EXPECT_EQ(savedInt("TotalLife"), c.livesAfter);
        EXPECT_EQ(TotalLife, c.livesAfter);
        clockReads(c.clockHour, c.clockMin);
        if (c.livesAfter != c.lives) {
            EXPECT_EQ(m->LifeLabel->getString(), std::to_string(c.livesAfter) + "/");
            // a restart keeps its day
            EXPECT_EQ(savedInt("StoreDayForLife"), DayOf(c.day));
        }
    }
}

TEST_F(LivesClock, ALifeFallsDueWhileTheMapIsShown) {
    game().clockSet(At(1, 10, 20));
    bonusTaken();
    restartedAt(10, 20, 3);
    enterMap();
    game().clockSet(At(1, 10, 49));
    pollAgain();
    EXPECT_EQ(savedInt("TotalLife"), 3);
    game().clockSet(At(1, 10, 50));
    pollAgain();
    EXPECT_EQ(savedInt("TotalLife"), 4);
    clockReads(10, 50);
}

// The map reads the saved clock again only after a write to the store: a clock moved back by a
// script (or a popup) while the map stands is the one the next frame counts from.
TEST_F(LivesClock, AClockWrittenWhileTheMapIsShownCountsFromTheNextFrame) {
    game().clockSet(At(1, 10, 40));
    bonusTaken();
    restartedAt(10, 20, 3);
    enterMap();
    pollAgain();
    EXPECT_EQ(savedInt("TotalLife"), 3);
    game().setInt("StoreMinForLife", 5);  // 35 minutes ago
    pollAgain();
    EXPECT_EQ(savedInt("TotalLife"), 4);
    clockReads(10, 40);
}

TEST_F(LivesClock, AClockRestartedJustAfterMidnightKeepsRunning) {
    game().clockSet(At(1, 0, 45));
    bonusTaken();
    restartedAt(0, 30, 3);
    enterMap();
    clockReads(0, 30);
    EXPECT_EQ(savedInt("TotalLife"), 3);
    game().clockSet(At(1, 1, 0));
    pollAgain();
    EXPECT_EQ(savedInt("TotalLife"), 4);
    clockReads(1, 0);
}

TEST_F(LivesClock, AClockNeverStartedIsStartedOnEntry) {
    // whatever the lives: a clock left at 0:00:00 would count from midnight
    for (int lives : {5, 2}) {
        SCOPED_TRACE(lives);
        freshScene();
        game().clockSet(At(1, 14, 5) + 9);
        bonusTaken();
        game().setInt("StoreDayForLife", 0);
        game().setInt("StoreHourForLife", 0);
        game().setInt("StoreMinForLife", 0);
        game().setInt("StoreSecForLife", 0);
        game().setInt("TotalLife", lives);
        TotalLife = lives;
        enterMap();
        clockReads(14, 5);
        EXPECT_EQ(savedInt("StoreSecForLife"), 9);
        EXPECT_EQ(savedInt("StoreDayForLife"), DayOf(1));
        EXPECT_EQ(savedInt("TotalLife"), lives);
    }
}

TEST_F(LivesClock, WhileTheLivesPopupIsUpItsCountdownRulesInstead) {
    game().clockSet(At(1, 10, 20));
    bonusTaken();
    restartedAt(10, 20, 3);
    LevelSelect* m = enterMap();
    tapNode(m->LifeButton);
    ASSERT_EQ(AlertNo, 4);
    game().clockSet(At(1, 10, 55));
    pollAgain();
    EXPECT_EQ(savedInt("TotalLife"), 3);
}

TEST_F(LivesClock, AVideoForALifeAddsOneUpToFive) {
    struct Case {
        int lives, after;
    };
    for (const Case c : {Case{3, 4}, Case{5, 5}}) {
        game().clockSet(At(1, 10, 20));
        bonusTaken();
        restartedAt(10, 20, c.lives);
        LevelSelect* m = enterMap();
        isVideoForLife = true;
        game().setBool("V4VC_VideoAdd", true);
        pollAgain();
        EXPECT_EQ(savedInt("TotalLife"), c.after);
        EXPECT_EQ(TotalLife, c.after);
        EXPECT_FALSE(isVideoForLife);
        EXPECT_FALSE(savedBool("V4VC_VideoAdd"));
        // The clock keeps its restart time: a video life is a gift on top.
        clockReads(10, 20);
        EXPECT_EQ(m->HeaderBoard->getChildrenCount(), c.lives < 5 ? 7u : 6u);
    }
}

}  // namespace
}  // namespace maptest
