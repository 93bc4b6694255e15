/*
 * Counts the leader's steps down to a battle, picks a formation and either fights it or hands it
 * to a script of the map. The formation set comes from the vehicle or the tile, as set + 1. A
 * countdown of 0 stays due while battles are not allowed or no set lies underfoot. The step rates
 * must be loaded before steps are counted.
 */
#include "world/random_battles.h"

#include "battle/battle_loop.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/formations.h"
#include "gamedata/general_data.h"
#include "script/instances.h"
#include "script/timers.h"
#include "world/current_map.h"
#include "world/foe_map.h"
#include "world/hero_movement.h"
#include "world/main_loop.h"
#include "world/map_entry.h"
#include "world/vehicles.h"

int random_battle_countdown = 0;
int last_battle_result = 0;

namespace {

std::array<int, formation_set_count> formation_set_rates;

// One cursor wanders over all sets for the whole run.
int formation_cursor = 0;

// The set + 1, or 0 for none.
int formation_set_under_leader() {
    // A ridden vehicle with a set of its own overrides the tile.
    if (vehicle_state.active && vehicle_state.vehicle.random_battles > 0)
        return vehicle_state.vehicle.random_battles;
    const MapPoint tile = leader_tile();
    return formation_set_at(tile.x, tile.y);
}

bool random_battles_allowed() {
    return !suspended(Suspend::random_enemies) &&
           (!vehicle_state.active || vehicle_state.vehicle.random_battles > vehicle_battles::none);
}

void fight_and_record(int formation) {
    party_dead = false;
    const BattleOutcome outcome = run_battle(formation);
    party_dead = outcome == BattleOutcome::wiped_out;
    last_battle_result = outcome == BattleOutcome::won ? 1 : 0;
}

} // namespace

void load_formation_set_rates() {
    for (int set = 0; set < formation_set_count; ++set)
        formation_set_rates[set] = load_formation_set(set).step_rate;
}

void restart_random_battle_countdown() {
    constexpr int average = 100;
    constexpr int spread_percent = 60;
    random_battle_countdown = random_spread(average, spread_percent);
}

void count_step_toward_battle() {
    if (fade_in_pending > 0)
        return;
    // Without a set this is -1, which fails the index test, so the countdown stands still.
    const int set = formation_set_under_leader() - 1;
    if (valid_index(formation_set_rates, set))
        random_battle_countdown =
            max_int(saturate_to_int32(std::int64_t{random_battle_countdown} - formation_set_rates[set]), 0);
}

int pick_random_formation(int set) {
    const auto slots = load_formation_set(set).formations_plus_one;
    // Also protects the search below, which would never end if every slot were 0.
    if (slots == FormationSet{}.formations_plus_one)
        return -1;

    constexpr int average_stride = 19;
    constexpr int stride_spread_percent = 27;
    // C++ leaves the order of a product's operands open, so a separate statement makes this draw
    // come before the one in random_spread().
    const double fraction = random_fraction();
    const int steps = floor_to_int(fraction * random_spread(average_stride, stride_spread_percent));
    // At least one move is made, and empty slots do not count as moves. With slots 5, 0, 9, the
    // cursor on the first and steps at 1, it goes to the 9 and then round to the 5, which gives
    // formation 4.
    for (int step = 0; step <= steps; ++step) {
        do
            formation_cursor = (formation_cursor + 1) % size_of(slots);
        while (slots[formation_cursor] == 0);
    }
    return slots[formation_cursor] - 1;
}

void fight_battle(int formation) {
    fight_and_record(formation);
    enter_map(MapEntry::after_battle);
    restart_random_battle_countdown();
}

void start_random_battle_if_due() {
    if (random_battle_countdown != 0 || !random_battles_allowed())
        return;
    const int set_plus_one = formation_set_under_leader();
    if (set_plus_one == 0)
        return;

    const int formation = pick_random_formation(set_plus_one - 1);
    // The script replaces the battle and starts even for an empty set, with -1 as the formation.
    if (const int script = gmap[gmap_word::instead_of_battle_script]; script > 0) {
        start_trigger(script, "rand-battle", {formation, set_plus_one});
    } else if (formation >= 0) {
        fight_and_record(formation);
        // Timers that ran out in the battle go on before the map's after-battle script starts.
        restart_expired_timers();
        enter_map(MapEntry::after_battle);
        fade_in_pending = 2;
    }
    restart_random_battle_countdown();
}
