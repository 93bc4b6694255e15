// Experience, levels, and the stats and spells that levels bring.
#pragma once

// Whether a hero loses the spells that its level no longer reaches.
enum class OutgrownSpells { keep, forget };

// From this level to the next.
int exp_needed_for_level(int level);

// From level 0 to this level.
int total_exp_for_level(int level);

// Raises the level and counts the levels gained. recalc_hero_level_stats() then makes the hero grow.
void award_hero_exp(int slot, int amount);

// What a change of level refilled, for a battle to copy from the hero's state to its combatant.
struct LevelRefill {
    bool hp = false;
    bool mp = false;
};

// Moves the maxima by the levels gained or lost, and teaches the spells of the new level.
LevelRefill recalc_hero_level_stats(int slot, OutgrownSpells spells = OutgrownSpells::keep);

void learn_level_spells(int slot, OutgrownSpells spells);
void set_hero_experience(int slot, int total, OutgrownSpells spells);

// Active heroes with HP above 0.
int count_living_party_heroes();
