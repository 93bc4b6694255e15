// The play-time clock, which is kept in the general data.
#pragma once

#include <string>

// Every loop that counts as play calls this once a frame.
void tick_play_time();

// "1 day 2 hours ": parts that are zero are left out.
std::string play_time_text(int days, int hours, int minutes);
