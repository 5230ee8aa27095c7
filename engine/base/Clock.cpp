/*
 * Tells the time from one of two sources: the system clock plus an offset, or a virtual count that
 * moves only when told to. The virtual_ flag picks the source for every reading and change, and
 * local time is derived from now(), so it follows the same source.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {
// Rounding left by summing frame times; smaller than any time the game measures.
constexpr double kFractionTolerance = 1e-9;
}  // namespace

double Clock::systemSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::now() const {
    if (virtual_) return virtualWhole_;
    return static_cast<int64_t>(std::floor(systemSeconds() + offsetSeconds_));
}

Clock::LocalTime Clock::localTime() const {
    time_t t = static_cast<time_t>(now());
    struct tm parts {};
    localtime_r(&t, &parts);
    // struct tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    LocalTime local;
    local.year = parts.tm_year + 1900;
    local.month = parts.tm_mon + 1;
    local.day = parts.tm_mday;
    local.hour = parts.tm_hour;
    local.minute = parts.tm_min;
    local.second = parts.tm_sec;
    local.weekday = parts.tm_wday;
    local.yearday = parts.tm_yday;
    return local;
}

void Clock::useSystemClock() {
    virtual_ = false;
    offsetSeconds_ = 0;
}

void Clock::setFixed(int64_t epoch) {
    virtual_ = true;
    virtualWhole_ = epoch;
    // A leftover fraction would make the first second after the jump come early.
    virtualFraction_ = 0;
}

void Clock::addVirtual(double seconds) {
    double whole = std::floor(seconds);
    virtualWhole_ += static_cast<int64_t>(whole);
    virtualFraction_ += seconds - whole;
    double carry = std::floor(virtualFraction_);
    virtualWhole_ += static_cast<int64_t>(carry);
    virtualFraction_ -= carry;
    if (virtualFraction_ >= 1 - kFractionTolerance) {
        ++virtualWhole_;
        virtualFraction_ = 0;
    }
}

void Clock::advance(double seconds) {
    if (virtual_) addVirtual(seconds);
}

void Clock::set(int64_t epoch) {
    if (virtual_)
        setFixed(epoch);
    else
        offsetSeconds_ = static_cast<double>(epoch) - systemSeconds();
}

void Clock::add(double seconds) {
    if (virtual_)
        addVirtual(seconds);
    else
        offsetSeconds_ += seconds;
}

}  // namespace engine
