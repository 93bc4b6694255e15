// Screen fades that remember which way the last one went.
#pragma once

extern bool faded_in;

void screen_fadein();
void screen_fadeout(int red = 0, int green = 0, int blue = 0);
