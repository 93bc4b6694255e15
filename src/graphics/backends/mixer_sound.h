// Sound effects on SDL_mixer. Each loaded effect has a slot, and slot n plays on channel n.
#pragma once

#include "graphics/audio/audio.h"

#include <string_view>

constexpr int sound_slot_count = 8;
constexpr int no_sound_slot = -1;

// What the number given to a sound procedure counts. Unknown numbers are harmless.
enum class SoundBy { effect, slot };

void sound_init();
void sound_reset();
void sound_close();

// Returns the slot, or no_sound_slot.
int sound_play(int number, Playback playback, SoundBy by);
void sound_pause(int number, SoundBy by);
void sound_stop(int number, SoundBy by);
bool sound_playing(int number, SoundBy by);

void sound_free(int effect);

// These return a slot, or no_sound_slot.
int sound_slot_with_id(int effect);
int sound_load(int effect);
int LoadSound(std::string_view file, int effect);

// An unused slot; else one whose effect is at rest, taken in rotation and emptied.
int next_free_sound_slot();

void UnloadSound(int slot);
