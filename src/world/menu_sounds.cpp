/*
 * Turns sound numbers that are one too high into effects, so 3 plays effect 2, and stops the
 * effect first so that a quick repeat starts over.
 */
#include "world/menu_sounds.h"

#include "gamedata/general_data.h"
#include "graphics/audio/audio.h"
#include "graphics/input/keyboard.h"

void menu_sound(int sound_plus_one) {
    if (sound_plus_one <= 0)
        return;
    effect_stop(sound_plus_one - 1);
    effect_play(sound_plus_one - 1);
}

void menu_sound_on_keys(Key a, Key b) {
    if (pressed(a) || pressed(b) || pressed(Key::page_up) || pressed(Key::page_down) || pressed(Key::home) ||
        pressed(Key::end))
        menu_sound(gen[gen_word::cursor_sound]);
}
