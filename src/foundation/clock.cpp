/*
 * Serves elapsed time and sleeping through a replaceable pair of functions, and calendar time
 * straight from the system. The now_ and sleep_ functions convert units and end in active_clock,
 * so replace_clock() redirects them together. local_time() and the two texts made from it do not
 * follow a replaced clock.
 */
#include "foundation/clock.h"

#include <fmt/core.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

std::int64_t system_now() {
    // The steady clock does not jump when somebody sets the system time, so differences between
    // two readings stay usable.
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

void system_sleep(std::int64_t duration) {
    std::this_thread::sleep_for(std::chrono::microseconds(duration));
}

Clock active_clock{system_now, system_sleep};

} // namespace

std::int64_t now_microseconds() {
    return active_clock.now();
}

std::int64_t now_milliseconds() {
    // The division drops the fraction: 1999 microseconds are 1 millisecond.
    return now_microseconds() / 1000;
}

double now_seconds() {
    return static_cast<double>(now_microseconds()) / 1e6;
}

void sleep_microseconds(std::int64_t duration) {
    // Zero and negative durations end here, so a replacement's sleep function gets positive ones
    // only.
    if (duration > 0)
        active_clock.sleep(duration);
}

void sleep_milliseconds(int duration) {
    // Widened before multiplying, since 3000000 ms is 3000000000 microseconds, too many for a
    // 32-bit int.
    sleep_microseconds(std::int64_t{duration} * 1000);
}

void replace_clock(Clock clock) {
    active_clock = clock;
}

CalendarTime local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r() fills the caller's own struct, where localtime() would share a static one
    // between threads.
    localtime_r(&now, &local);
    // The C struct counts years from 1900 and months from 0, so 111 and 11 become 2011 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string date_text() {
    const CalendarTime now = local_time();
    return fmt::format("{:02}-{:02}-{:04}", now.month, now.day, now.year);
}

std::string time_text() {
    const CalendarTime now = local_time();
    return fmt::format("{:02}:{:02}:{:02}", now.hour, now.minute, now.second);
}
