// The families of built-in commands, one for each file in this folder.
#pragma once

#include "script/command_table.h"

// The script engine itself.
CommandFamily engine_commands();

// The world: waits, party, walkers, maps and formations.
CommandFamily wait_commands();
CommandFamily suspension_commands();
CommandFamily world_request_commands();
CommandFamily saved_game_commands();
CommandFamily tag_and_money_commands();
CommandFamily item_commands();
CommandFamily party_commands();
CommandFamily hero_screen_commands();
CommandFamily hero_growth_commands();
CommandFamily spell_commands();
CommandFamily walker_commands();
CommandFamily npc_commands();
CommandFamily camera_commands();
CommandFamily map_commands();
CommandFamily tileset_commands();
CommandFamily zone_commands();
CommandFamily formation_commands();

// What the player sees and touches: strings, menus, slices, sound and input.
CommandFamily string_commands();
CommandFamily menu_commands();
CommandFamily slice_tree_commands();
CommandFamily slice_layout_commands();
CommandFamily sprite_slice_commands();
CommandFamily rect_text_grid_commands();
CommandFamily sound_commands();
CommandFamily palette_commands();
CommandFamily timer_commands();
CommandFamily input_commands();
CommandFamily clock_commands();
CommandFamily global_commands();

inline constexpr std::array command_families = {
    // The script engine itself.
    engine_commands,

    // The world.
    wait_commands,
    suspension_commands,
    world_request_commands,
    saved_game_commands,
    tag_and_money_commands,
    item_commands,
    party_commands,
    hero_screen_commands,
    hero_growth_commands,
    spell_commands,
    walker_commands,
    npc_commands,
    camera_commands,
    map_commands,
    tileset_commands,
    zone_commands,
    formation_commands,

    // What the player sees and touches.
    string_commands,
    menu_commands,
    slice_tree_commands,
    slice_layout_commands,
    sprite_slice_commands,
    rect_text_grid_commands,
    sound_commands,
    palette_commands,
    timer_commands,
    input_commands,
    clock_commands,
    global_commands,
};
