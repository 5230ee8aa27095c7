#pragma once
// The local clock that the game's life, video and daily-bonus timers read. It follows the system
// clock (desktop) or a virtual time that the host sets and the Director advances frame by frame.

#include <cstdint>

namespace engine {

class Clock {
public:
    // Broken-down local time; month 1-12, weekday 0-6 from Sunday, yearday 0-365.
    struct LocalTime {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int weekday = 0;
        int yearday = 0;
    };

    // Seconds since the epoch, whole.
    int64_t now() const;
    // now() in the local time zone (TZ).
    LocalTime localTime() const;

    // Follows the system clock again (the default), keeping no offset.
    void useSystemClock();
    // Virtual time from now on: stands at epoch until advanced.
    void setFixed(int64_t epoch);
    bool isVirtual() const { return virtual_; }

    // Frame time; moves virtual time only (the system clock moves by itself).
    void advance(double seconds);
    // Jumps to epoch / by seconds; on the system clock this is kept as an offset.
    void set(int64_t epoch);
    void add(double seconds);

private:
    double systemSeconds() const;
    void addVirtual(double seconds);

    bool virtual_ = false;
    // Virtual time as whole seconds plus a fraction in [0, 1), so that sixty frames of 1/60 s
    // land on the next second instead of a hair before it.
    int64_t virtualWhole_ = 0;
    double virtualFraction_ = 0;
    double offsetSeconds_ = 0;
};

}  // namespace engine
