// The sounds of menus and screens.
#pragma once

#include "graphics/input/scancodes.h"

// Plays a sound from its start; 0 plays nothing. `menu_sound(gen[gen_word::accept_sound])`
void menu_sound(int sound_plus_one);

// The cursor sound, when one of the two keys or a paging key has been pressed.
void menu_sound_on_keys(Key a = Key::up, Key b = Key::down);
