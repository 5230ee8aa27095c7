#pragma once
// The start of a wait (a life, a reward video) saved as local hour, minute and second keys, with
// its day beside them so that the wait counts real time across days.

#include <optional>

#include "engine/base/Clock.h"

struct SavedMoment {
    const char* hourKey;
    const char* minKey;
    const char* secKey;
    const char* dayKey;  // the day number (DayNumber.h); missing in stores older than it
};

inline constexpr SavedMoment kLifeClock{"StoreHourForLife", "StoreMinForLife", "StoreSecForLife",
                                        "StoreDayForLife"};
inline constexpr SavedMoment kVideoClock{"StoreHourForVideoAd", "StoreMinForVideoAd", "StoreSecForVideoAd",
                                         "StoreDayForVideoAd"};

// Writes the local time now into the moment's four keys.
void StoreMoment(const SavedMoment& moment);

// The moment's four saved values, each clamped to its range.
struct MomentValues {
    int hour = 0, minute = 0, second = 0, day = 0;
};
MomentValues ReadMoment(const SavedMoment& moment);

// Seconds from the saved moment to now, negative when the clock was set back before it; nothing
// when the store holds no day, whose hour and minute are then read within one day as before.
std::optional<long long> SecondsSince(const SavedMoment& moment);
// The same from values read before, to a local time taken before.
std::optional<long long> SecondsSince(const MomentValues& saved, const engine::Clock::LocalTime& now);
