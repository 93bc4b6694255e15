// The count of pages presented each second.
#pragma once

#include <string>

void restart_frame_rate();
void count_frame();

// "fps:18.2"; empty until the first second is over.
const std::string& frame_rate_text();
