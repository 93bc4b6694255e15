// Each of these gives the game one kind of picture.
#pragma once

#include "sample_game/catalog.h"

namespace sample {

// This comes first, since sprites pick their palettes from the game's colours.
void add_colors(GameDef& game);

void add_backdrops(GameDef& game);
void add_walkabouts(GameDef& game);
void add_portraits(GameDef& game);
void add_hero_pictures(GameDef& game);
void add_enemy_pictures(GameDef& game);
void add_effect_pictures(GameDef& game);

// Where the pictures of heroes and weapons meet in a swing.
constexpr GripPoints hero_hands{{{10, 17}, {5, 27}}};
constexpr GripPoints weapon_handles{{{20, 12}, {9, 20}}};

// The great moth, who is also on the title picture and in a portrait.
enum class Wings { spread, beating };
Artwork paint_vesper(Wings wings);

} // namespace sample
