/*
 * Exercises the clock in its two modes: a virtual time that moves only when a test calls advance,
 * add or set, and the system clock, which runs by itself under an adjustable offset. Each test
 * builds its own Clock, so nothing carries over between tests but the process-wide TZ variable.
 * The fixture pins that to UTC, because the calendar fields are checked against fixed values, and
 * puts the old state back afterwards.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using engine::Clock;

namespace {

// 2024-02-29 23:59:30 UTC, a Thursday, the 60th day of a leap year.
constexpr int64_t kLeapDayEvening = 1709251170;

class ClockInUtc : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        // Copied at once, since the pointer from getenv may no longer be valid after setenv.
        if (tz) oldTz_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // An empty TZ and an unset one mean different zones, so the two cases are restored
        // separately.
        if (hadTz_)
            setenv("TZ", oldTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

}  // namespace

TEST_F(ClockInUtc, LocalTimeGivesEveryField) {
    Clock clock;
    clock.setFixed(kLeapDayEvening);
    EXPECT_EQ(clock.now(), kLeapDayEvening);
    Clock::LocalTime t = clock.localTime();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 30);
    EXPECT_EQ(t.weekday, 4);
    // Days of the year count from 0: 31 in January plus 28 before the 29th give 59.
    EXPECT_EQ(t.yearday, 59);
}

TEST_F(ClockInUtc, FramesAdvanceVirtualTimeIntoTheNextDay) {
    Clock clock;
    clock.setFixed(kLeapDayEvening);
    // 30 s of frames at 60 per second, as the Director steps them (float frame times).
    for (int frame = 0; frame < 30 * 60; ++frame)
        clock.advance(1.0f / 60);
    EXPECT_EQ(clock.now(), kLeapDayEvening + 30);
    Clock::LocalTime t = clock.localTime();
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.weekday, 5);
    EXPECT_EQ(t.yearday, 60);
}

TEST_F(ClockInUtc, FractionsAddUpWithoutLosingASecond) {
    Clock clock;
    clock.setFixed(1000);
    for (int frame = 0; frame < 59; ++frame)
        clock.advance(1.0 / 60);
    EXPECT_EQ(clock.now(), 1000);  // not yet a whole second
    clock.advance(1.0 / 60);
    EXPECT_EQ(clock.now(), 1001);
    clock.advance(0.4);
    clock.advance(0.4);
    EXPECT_EQ(clock.now(), 1001);
    clock.advance(0.2);
    EXPECT_EQ(clock.now(), 1002);
}

TEST_F(ClockInUtc, SetAndAddJumpTheVirtualClock) {
    Clock clock;
    clock.setFixed(kLeapDayEvening);
    clock.add(1800);  // half an hour: one life refill
    EXPECT_EQ(clock.now(), kLeapDayEvening + 1800);
    // Half a second before the start reads as -1, not 0: now() rounds down, not towards zero.
    clock.add(-1800.5);
    EXPECT_EQ(clock.now(), kLeapDayEvening - 1);
    // 86400 is one whole day after the epoch, hence day 2 of the month below.
    clock.set(86400);
    EXPECT_EQ(clock.now(), 86400);
    EXPECT_EQ(clock.localTime().day, 2);
    EXPECT_TRUE(clock.isVirtual());
}

TEST_F(ClockInUtc, TheSystemClockRunsByItselfAndKeepsAnOffset) {
    Clock clock;
    EXPECT_FALSE(clock.isVirtual());
    int64_t before = static_cast<int64_t>(std::time(nullptr));
    int64_t now = clock.now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 2);
    // Had these 1000 s counted, the next check would miss its 2 s of slack by far.
    clock.advance(1000);  // frames do not move the system clock
    EXPECT_LE(clock.now(), before + 2);
    clock.add(3600);
    EXPECT_GE(clock.now(), before + 3600);
    EXPECT_LE(clock.now(), before + 3602);
    clock.set(kLeapDayEvening);
    EXPECT_GE(clock.now(), kLeapDayEvening);
    EXPECT_LE(clock.now(), kLeapDayEvening + 2);
    clock.useSystemClock();
    EXPECT_LE(clock.now(), static_cast<int64_t>(std::time(nullptr)) + 1);
}
