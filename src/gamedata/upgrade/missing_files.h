// The lumps that newer formats added, and the longer records that they use.
#pragma once

#include <span>

// Makes what is missing, from older lumps or from defaults, and brings every record to its current size.
void complete_lumps(std::span<int> font);
