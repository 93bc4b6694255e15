// The game's scripts. Each function adds one and returns its id.
#pragma once

#include "sample_game/catalog.h"

namespace sample {

// Where a new game begins, beside the beacon. The last scene is played there too.
constexpr SpritePoint beacon_square{13, 10};

// The scenes take the control away from the player while they play. A saved game holds no running script,
// so the load-game script plays again, from its start, the part of a scene that a game was saved in.
struct Scenes {
    int opening = 0;    // starts a new game
    int last_scene = 0; // the meeting with Vesper, the battle and the ending
    int after_load = 0;
};

Scenes add_scenes(GameDef& game);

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
