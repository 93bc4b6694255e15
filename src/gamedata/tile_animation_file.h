// The ".tap" lump: two animation patterns of 20 words for each tileset.
#pragma once

#include <span>

constexpr int tile_animation_record_words = 40;

// A record that the lump lacks reads as zeros; a missing lump leaves the words as they were.
void loadtanim(int tileset, std::span<int, tile_animation_record_words> words);
void savetanim(int tileset, std::span<const int, tile_animation_record_words> words);
