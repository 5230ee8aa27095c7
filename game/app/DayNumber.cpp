/*
 * Turns a calendar date into a day count with the chrono calendar types.
 */
#include "game/app/DayNumber.h"

#include <chrono>

int DayNumber(int year, int month, int day) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // 1 January 1970 gives 0, 1 February 1970 gives 31; earlier dates are negative.
    return static_cast<int>(sys_days{date}.time_since_epoch().count());
}

int DayNumber(const engine::Clock::LocalTime& date) {
    return DayNumber(date.year, date.month, date.day);
}
