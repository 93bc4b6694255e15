// Battle formations, in the ".for" lump and its working copy, and the sets of them that random battles
// draw from, in the ".efs" lump.
#pragma once

#include "gamedata/enemies.h"

#include <array>
#include <string>

constexpr int formation_slot_count = 8;
constexpr int formation_record_words = 40;

struct FormationSlot {
    int enemy_plus_one = 0;
    int x = 0; // the enemy's top left corner; an empty slot keeps it for whoever spawns there
    int y = 0;

    bool operator==(const FormationSlot&) const = default;
};

struct Formation {
    std::array<FormationSlot, formation_slot_count> slots{};
    int backdrop = 0;
    int music_plus_one = 0;        // below 1, the current music goes on
    int extra_backdrop_frames = 0; // the backdrops that follow `backdrop` in its animation
    int backdrop_frame_ticks = 0;

    bool operator==(const Formation&) const = default;
};

std::string formation_file(RecordSource source);

// A formation that the file does not hold is empty.
Formation load_formation(int formation, RecordSource source);
bool save_formation(const Formation& definition, int formation, RecordSource source);

constexpr int formation_set_count = 255;
constexpr int formation_set_record_words = 25;

struct FormationSet {
    int step_rate = 0; // by how much each step lowers the countdown to a battle
    std::array<int, 20> formations_plus_one{};

    bool operator==(const FormationSet&) const = default;
};

// Sets count from 0 here; maps, vehicles and scripts hold a set + 1. One that the game lacks is empty.
FormationSet load_formation_set(int set);
bool save_formation_set(const FormationSet& definition, int set);

// For code that works on the record as stored.
namespace formation_word {
constexpr int extra_backdrop_frames = 34;
constexpr int backdrop_frame_ticks = 35;
} // namespace formation_word
