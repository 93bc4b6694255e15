// Commands for the stats, levels and experience of heroes.

#include "battle/experience.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"

namespace {

// Reads and changes the stats, levels and experience of heroes by party slot. Reading and writing
// a stat share stat_cell, which hands out a reference to the field itself. Stat access and
// herolevelled use the nearest party slot for a bad one, while the level and experience commands
// ignore it or give 0. After a change of level or an award of experience, recalc_hero_level_stats
// brings the stats into line.
OutgrownSpells outgrown_spells(bool forget) {
    return forget ? OutgrownSpells::forget : OutgrownSpells::keep;
}

// Scripts see two columns, current and maximum, with two further rows below the stats.
int& stat_cell(int slot, int row, int column) {
    constexpr int level_row = stat_count;
    constexpr int weapon_row = stat_count + 1;
    // The nearest slot is used because a reference has to refer to some hero.
    HeroState& hero = hero_states[nearest_party_slot(slot)];
    const bool current = column < 1;
    // Rows from here up all mean the weapon, so a row that is too high cannot run past the stats.
    // Rows below 0 become stat 0 in the last line.
    if (row >= weapon_row)
        return current ? hero.wep.picture : hero.wep.palette;
    if (row == level_row)
        return current ? hero.lev : hero.lev_gain;
    return (current ? hero.cur : hero.max)[max_int(row, 0)];
}

int getherostat(int slot, int stat, int column) {
    return stat_cell(slot, stat, column);
}

void setherostat(int slot, int stat, int value, int column) {
    stat_cell(slot, stat, column) = value;
}

// Levels.

void setherolevel(int slot, int level, bool forget) {
    if (!valid_party_slot(slot) || level < 0)
        return;
    HeroState& hero = hero_states[slot];
    // The gain is taken before the level is overwritten: from 5 to 8 it is 3, from 5 to 3 it is
    // -2.
    hero.lev_gain = wrapping_sub(level, hero.lev);
    hero.lev = level;
    // Replacing the whole record also drops the experience gathered towards the old next level.
    hero_exp[slot] = {.needed = exp_needed_for_level(level)};
    recalc_hero_level_stats(slot, outgrown_spells(forget));
}

int herolevelled(int slot) {
    return hero_states[nearest_party_slot(slot)].lev_gain;
}

void learnlevelspells(int slot, bool forget) {
    if (valid_party_slot(slot))
        learn_level_spells(slot, outgrown_spells(forget));
}

// Experience.

void share_experience(int amount) {
    const bool dead_share = rule(Rule::dead_heroes_share_experience);
    const int sharers = dead_share ? count_active_heroes() : count_living_party_heroes();
    // The divisor is at least 1, so a party with nobody to share gives no division by zero. An
    // amount of 100 among 3 sharers gives 33 to each.
    const int share = round_to_int(static_cast<double>(amount) / max_int(sharers, 1));
    for (int slot = 0; slot < active_party_size; ++slot) {
        // Cleared for the whole active party, including heroes who get no share, so that no
        // earlier gain is left standing.
        hero_states[slot].lev_gain = 0;
        if (dead_share || hero_states[slot].cur[Stat::hp] > 0)
            award_hero_exp(slot, share);
        recalc_hero_level_stats(slot);
    }
}

void giveexperience(int slot, int amount) {
    constexpr int whole_active_party = -1;
    if (slot == whole_active_party) {
        share_experience(amount);
    } else if (valid_party_slot(slot)) {
        // A single hero gets the full amount, and lev_gain is not cleared here first.
        award_hero_exp(slot, amount);
        recalc_hero_level_stats(slot);
    }
}

void setexperience(int slot, int total, bool forget) {
    if (valid_party_slot(slot) && total >= 0)
        set_hero_experience(slot, total, outgrown_spells(forget));
}

int totalexperience(int slot) {
    if (!valid_party_slot(slot))
        return 0;
    // What the present level took in total plus what was gathered since: 300 and 50 give 350. The
    // sum is done in 64 bits and then held to the range of an int.
    return saturate_to_int32(std::int64_t{total_exp_for_level(hero_states[slot].lev)} +
                             hero_exp[slot].gathered);
}

int experiencetonextlevel(int slot) {
    if (!valid_party_slot(slot))
        return 0;
    return saturate_to_int32(std::int64_t{hero_exp[slot].needed} - hero_exp[slot].gathered);
}

// The command experiencetolevel goes straight to total_exp_for_level, with no check in between.
constexpr Command commands[] = {
    command<getherostat>("getherostat"),
    command<setherostat>("setherostat"),
    command<setherolevel>("setherolevel"),
    command<herolevelled>("herolevelled"),
    command<learnlevelspells>("learnlevelspells"),
    command<giveexperience>("giveexperience"),
    command<setexperience>("setexperience"),
    command<totalexperience>("totalexperience"),
    command<total_exp_for_level>("experiencetolevel"),
    command<experiencetonextlevel>("experiencetonextlevel"),
};

} // namespace

CommandFamily hero_growth_commands() {
    return commands;
}
