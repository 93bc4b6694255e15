/*
 * Puts an atomic count of microseconds in place of the clock: a sleep adds its duration at once,
 * and advance_virtual_clock() adds milliseconds times 1000.
 */
#include "support/virtual_clock.h"

#include "foundation/clock.h"

#include <atomic>

namespace {

std::atomic<std::int64_t> virtual_now = 0;

} // namespace

void use_virtual_clock(std::int64_t start_microseconds) {
    virtual_now = start_microseconds;
    replace_clock({.now = [] { return virtual_now.load(); },
                   .sleep = [](std::int64_t duration) { virtual_now += duration; }});
}

void advance_virtual_clock(int milliseconds) {
    virtual_now += std::int64_t{milliseconds} * 1000;
}
