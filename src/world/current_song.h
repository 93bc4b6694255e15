// Remembers which song plays, so that asking for it again does not restart it.
#pragma once

constexpr int no_song = -1;

extern int current_song;

// What played when the last battle began, for maps that have no music of their own.
extern int song_before_battle;

void play_song_if_new(int song);
void stop_current_song();
