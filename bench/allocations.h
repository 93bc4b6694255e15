// Counts the allocations that the whole program makes, for benchmarks of work that should make none.
#pragma once

#include <cstdint>

std::int64_t allocations_so_far();
