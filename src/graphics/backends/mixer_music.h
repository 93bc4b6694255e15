// The audio device and the song, on SDL_mixer.
#pragma once

#include "graphics/audio/music_format.h"

#include <string_view>

// A failure is logged and never tried again.
void music_init();
void music_close();
bool audio_is_open();

void music_play(std::string_view file, MusicFormat format);

// Both halt the song, and music_resume() does not bring it back.
void music_pause();
void music_stop();
void music_resume();

void music_setvolume(float volume);
float music_getvolume();
