/*
 * Saves a local time as four integers and later measures the seconds since then. Saved values come
 * back through the clamping SavedClock, and the difference combines whole days with the second of
 * the day.
 */
#include "game/app/SavedMoment.h"

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/SavedSettings.h"
#include "game/app/DayNumber.h"
#include "game/app/SavedValues.h"
#include "game/app/Settings.h"

namespace {

engine::Clock::LocalTime Now() {
    return engine::Director::getInstance()->getClock()->localTime();
}

}  // namespace

void StoreMoment(const SavedMoment& moment) {
    // One clock reading serves all four keys, so time and day can't fall on different sides of
    // midnight.
    const engine::Clock::LocalTime now = Now();
    engine::SavedSettings& settings = Settings();
    settings.setIntegerForKey(moment.hourKey, now.hour);
    settings.setIntegerForKey(moment.minKey, now.minute);
    settings.setIntegerForKey(moment.secKey, now.second);
    settings.setIntegerForKey(moment.dayKey, DayNumber(now));
}

MomentValues ReadMoment(const SavedMoment& moment) {
    return {SavedClock(moment.hourKey), SavedClock(moment.minKey), SavedClock(moment.secKey),
            SavedClock(moment.dayKey)};
}

std::optional<long long> SecondsSince(const SavedMoment& moment) {
    return SecondsSince(ReadMoment(moment), Now());
}

std::optional<long long> SecondsSince(const MomentValues& saved, const engine::Clock::LocalTime& now) {
    if (saved.day == 0) return std::nullopt;
    const long long stored = saved.hour * 3600LL + saved.minute * 60LL + saved.second;
    const long long current = now.hour * 3600LL + now.minute * 60LL + now.second;
    // Day 100 at 23:59:50 to day 101 at 00:00:10 gives 86400 + 10 - 86390 = 20.
    return (static_cast<long long>(DayNumber(now)) - saved.day) * 86400 + current - stored;
}
