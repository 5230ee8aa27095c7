#pragma once
// Whole local dates as day numbers, so that two dates compare and subtract across months and years.

#include "engine/base/Clock.h"

// Days from 1 January 1970 to the date (month 1..12).
int DayNumber(int year, int month, int day);
int DayNumber(const engine::Clock::LocalTime& date);
