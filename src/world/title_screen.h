// The game's title picture and tune.
#pragma once

void play_title_song();

// Waits for a key or button; false when that was cancel.
bool show_title_screen();
