// The twelve stats that heroes, enemies and equipment have.
#pragma once

#include <array>

enum class Stat { hp, mp, attack, aim, defence, dodge, magic, will, speed, counter, focus, extra_hits };

constexpr int stat_count = 12;

// One value for each stat, reached by its name or by a number that the caller has checked.
struct Stats {
    std::array<int, stat_count> values{};

    constexpr int& operator[](int stat) { return values[stat]; }
    constexpr int operator[](int stat) const { return values[stat]; }
    constexpr int& operator[](Stat stat) { return values[static_cast<int>(stat)]; }
    constexpr int operator[](Stat stat) const { return values[static_cast<int>(stat)]; }

    static constexpr int size() { return stat_count; }
    bool operator==(const Stats&) const = default;
};

// HP and MP are spent and refilled; outside battle every other stat stands at its maximum.
constexpr bool is_hp_or_mp(int stat) {
    return stat == static_cast<int>(Stat::hp) || stat == static_cast<int>(Stat::mp);
}
