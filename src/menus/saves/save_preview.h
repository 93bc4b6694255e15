// What the slot picker shows of a saved game.
#pragma once

#include "menus/saves/save_summary.h"

#include <array>
#include <string>

struct SaveSlotPreview {
    bool valid = false; // The slot holds a game that can be played; without it the rest means nothing.
    int map = 0;
    std::array<HeroState, active_party_size> heroes{};
    std::array<int, active_party_size> hero_ids{}; // hero + 1, or 0
    std::string play_time{};
    std::string leader_name{};
    int leader_level = 0;
};

// Changes nothing in the running game.
SaveSlotPreview get_save_slot_preview(int slot);
