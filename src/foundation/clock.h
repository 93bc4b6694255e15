// Time enters the program here and nowhere else.
#pragma once

#include <cstdint>
#include <string>

// Monotonic time from an arbitrary start.
std::int64_t now_microseconds();
std::int64_t now_milliseconds();
double now_seconds();

void sleep_microseconds(std::int64_t duration);
void sleep_milliseconds(int duration);

struct Clock {
    std::int64_t (*now)();                // microseconds
    void (*sleep)(std::int64_t duration); // microseconds
};

void replace_clock(Clock clock);

// The wall clock in the local time zone. Months and days count from 1.
struct CalendarTime {
    int year, month, day, hour, minute, second;
};

CalendarTime local_time();
std::string date_text(); // "12-31-2011"
std::string time_text(); // "23:59:59"
