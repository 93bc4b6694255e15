// The game's scripts. Each function adds one and returns its id.
#pragma once

#include "sample_game/catalog.h"

namespace sample {

// Where a new game begins, beside the beacon. The last scene is played there too.
constexpr SpritePoint beacon_square{13, 10};

int add_opening_scene(GameDef& game);

// The meeting with Vesper, the battle and the ending.
int add_last_scene(GameDef& game);

// Wren's lamp burns down while she is in the cave, and a gauge shows what is left.
struct LampScripts {
    int enter_cave = 0;
    int leave_cave = 0;
    int use_waylamp = 0; // fills the lamp, heals, and offers to save
};

LampScripts add_lamp_scripts(GameDef& game);

// A saved game does not hold the NPCs of other maps, so scripts keep track of the boat.
struct BoatScripts {
    int moor = 0;
    int put_at_mooring = 0;
};

// The boat is the first NPC of its map.
BoatScripts add_boat_scripts(GameDef& game);

} // namespace sample
