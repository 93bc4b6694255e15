// As much of a saved game, of either format, as is needed to judge it and to show it. Nothing is checked yet.
#pragma once

#include "world/party.h"

#include <string>

struct SavedHero {
    int id_plus_one = 0;
    std::string name;
    HeroState state;
};

struct PlayTime {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

struct SaveSummary {
    int map = 0;
    PlayTime play_time;
    PerPartySlot<SavedHero> party;
};
