#pragma once

#include <cstdint>

// Replaces the program's clock by one that moves only when the program sleeps, so waiting takes no time.
void use_virtual_clock(std::int64_t start_microseconds = 1'000'000'000);

void advance_virtual_clock(int milliseconds);
