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
    const engine::Clock::LocalTime now = Now();
    engine::SavedSettings& settings = Settings();
    settings.setIntegerForKey(moment.hourKey, now.hour);
    settings.setIntegerForKey(moment.minKey, now.minute);
    settings.setIntegerForKey(moment.secKey, now.second);
    settings.setIntegerForKey(moment.dayKey, DayNumber(now));
}

std::optional<long long> SecondsSince(const SavedMoment& moment) {
    const int day = SavedClock(moment.dayKey);
    if (day == 0) return std::nullopt;
    const engine::Clock::LocalTime now = Now();
    const long long stored =
        SavedClock(moment.hourKey) * 3600LL + SavedClock(moment.minKey) * 60LL + SavedClock(moment.secKey);
    const long long current = now.hour * 3600LL + now.minute * 60LL + now.second;
    return (static_cast<long long>(DayNumber(now)) - day) * 86400 + current - stored;
}
