// One looping song and up to eight sound effects. Without an audio device all of this is silent and safe.
#pragma once

#include <string_view>

void audio_init();
void audio_close();

void song_playfile(std::string_view file);
void song_halt();

// A halted song stays halted.
void song_resume();

// 0 is silent and 1 is the loudest.
float song_getvolume();
void song_setvolume(float volume);

enum class Playback { once, loop };

// Effects go by their number in the game. One that is playing is not restarted, and a paused one
// resumes. Returns the sound slot, or -1 when the effect is missing or no slot is free.
int effect_play(int effect, Playback playback = Playback::once);
void effect_stop(int effect);
void effect_pause(int effect);

// A paused effect counts as playing.
bool effect_isplaying(int effect);

void effect_free(int effect);

// Forgets every effect, as the next game gives their numbers other meanings.
void sound_freeall();
