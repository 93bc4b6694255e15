/*
 * Loads a sprite with its palette; the pair is emptied first, so neither half can survive from
 * before.
 */
#include "graphics/sprite_types.h"

#include "graphics/sprite_files.h"

void load_sprite_pair(SpritePair& pair, int type, int number, int palette) {
    free_sprite_pair(pair);
    pair.sprite = frame_load(type, number);
    pair.palette = palette16_get(palette, type, number);
}

void free_sprite_pair(SpritePair& pair) {
    pair = {};
}
