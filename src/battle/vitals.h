// The numbers of a fighter that the rules of hit and damage read and change.
#pragma once

#include "gamedata/attack_codes.h"
#include "gamedata/elementals.h"
#include "gamedata/stats.h"

#include <array>
#include <cstdint>

// A status is in effect while its register stands below this.
constexpr int full_status_register = 1000;

// The twelve stats, followed by the four status registers.
struct BattleStats {
    std::array<int, battle_stat_count> values{};

    constexpr BattleStats() {
        for (int status = stat_count; status < battle_stat_count; ++status)
            values[status] = full_status_register;
    }

    constexpr int& operator[](int stat) { return values[stat]; }
    constexpr int operator[](int stat) const { return values[stat]; }
    constexpr int& operator[](Stat stat) { return values[static_cast<int>(stat)]; }
    constexpr int operator[](Stat stat) const { return values[static_cast<int>(stat)]; }

    // These two leave the status registers out.
    constexpr void assign(const Stats& stats) {
        for (int stat = 0; stat < stat_count; ++stat)
            values[stat] = stats[stat];
    }
    constexpr Stats plain() const {
        Stats stats;
        for (int stat = 0; stat < stat_count; ++stat)
            stats[stat] = values[stat];
        return stats;
    }
};

struct Vitals {
    BattleStats cur{};
    BattleStats max{};
    Elementals elementals = neutral_elementals();
    bool harmed_by_cures = false;

    // An attack can take any of these as its base.
    int damage_last_dealt = 0;
    int damage_last_taken = 0;
    int healing_last_received = 0;

    bool alive() const { return cur[Stat::hp] > 0; }

    // Below a fifth of its HP a hero kneels and an enemy turns desperate.
    bool weak() const { return std::int64_t{cur[Stat::hp]} * 5 < max[Stat::hp]; }

    bool has_status(int status) const { return cur[status] < max[status]; }
    void cure_status(int status) { cur[status] = max[status]; }
};
