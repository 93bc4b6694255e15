// The nine kinds of picture in a game, and a sprite held together with its palette.
#pragma once

#include "graphics/frame.h"
#include "graphics/palette16.h"

#include <array>
#include <string_view>

// Plain numbers, because files and scripts give them and enemy sizes are added to them.
namespace sprite_type {
constexpr int hero = 0;
constexpr int small_enemy = 1;
constexpr int medium_enemy = 2;
constexpr int large_enemy = 3;
constexpr int walkabout = 4;
constexpr int weapon = 5;
constexpr int attack = 6;
constexpr int box_border = 7;
constexpr int portrait = 8;
} // namespace sprite_type

struct SpriteTypeInfo {
    std::string_view name;
    int width;
    int height;
    int frames;      // in one sprite record
    int count_index; // the general-data word that holds the highest sprite number
};

inline constexpr std::array<SpriteTypeInfo, 9> sprite_types{{
    {.name = "Hero", .width = 32, .height = 40, .frames = 8, .count_index = 26},
    {.name = "Small Enemy", .width = 34, .height = 34, .frames = 1, .count_index = 27},
    {.name = "Medium Enemy", .width = 50, .height = 50, .frames = 1, .count_index = 28},
    {.name = "Large Enemy", .width = 80, .height = 80, .frames = 1, .count_index = 29},
    {.name = "Walkabout", .width = 20, .height = 20, .frames = 8, .count_index = 30},
    {.name = "Weapon", .width = 24, .height = 24, .frames = 2, .count_index = 31},
    {.name = "Attack", .width = 50, .height = 50, .frames = 3, .count_index = 32},
    {.name = "Box Border", .width = 16, .height = 16, .frames = 16, .count_index = 83},
    {.name = "Portrait", .width = 50, .height = 50, .frames = 1, .count_index = 84},
}};

// Either half may be empty. Frame k of the sprite is sprite.at(k).
struct SpritePair {
    FrameRef sprite;
    Palette16Ref palette;
};

void load_sprite_pair(SpritePair& pair, int type, int number, int palette = default_palette);
void free_sprite_pair(SpritePair& pair);
