// The families of built-in commands, one for each file in this folder.
#pragma once

#include "script/command_table.h"

// The script engine itself.
CommandFamily engine_commands();

// The world: waits, party, walkers, maps and formations.

// What the player sees and touches: strings, menus, slices, sound and input.

inline constexpr std::array command_families = {
    // The script engine itself.
    engine_commands,

    // The world.

    // What the player sees and touches.
};
