// A frame of a full battle should take at most 0.3 ms and its start at most 5 ms, and battles should leave no
// memory behind.
#include "battle/battle_frame.h"
#include "game_builder/starter_game.h"
#include "support/arena.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// Eight large enemies, and a wave of twelve effects that hits them all.
GameDef crowded_game() {
    GameDef game = battle_game();
    game.enemies[0].size = EnemySize::large;
    for (int slot = 0; slot < formation_slot_count; ++slot)
        game.formations[0].slots[slot] = {.enemy_plus_one = 1, .x = slot % 4 * 40, .y = 40 + slot / 4 * 70};
    game.attacks[0].pattern = AttackPattern::wave;
    game.attacks[0].flags.show_only = true;
    return game;
}

void fill_party() {
    for (int slot = 1; slot < active_party_size; ++slot)
        add_hero_to_slot(1, slot, 0);
}

// An enemy's effects are drawn mirrored, which costs more.
void battle_frame_during_animation(benchmark::State& state, int attacker) {
    Arena arena(crowded_game(), fill_party);
    for (auto _ : state) {
        if (!arena.battle.stage.attack)
            arena.order(attacker, 0, {foe_slots.begin(), foe_slots.end()});
        benchmark::DoNotOptimize(play_battle_frame(arena.battle));
    }
}
BENCHMARK_CAPTURE(battle_frame_during_animation, by_hero, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(battle_frame_during_animation, by_enemy, first_foe_slot)->Unit(benchmark::kMicrosecond);

void battle_start(benchmark::State& state) {
    Arena arena(crowded_game(), fill_party);
    for (auto _ : state)
        arena.restart();
}
BENCHMARK(battle_start)->Unit(benchmark::kMillisecond);

void memory_after_1000_battles(benchmark::State& state) {
    GameDef definition = battle_game();
    definition.enemies[0].stats[Stat::hp] = 10;
    definition.heroes[0].level_0_stats[Stat::speed] = 1000;
    Play game(definition);
    const auto heap_after = [&](int battles) {
        for (int battle = 0; battle < battles; ++battle) {
            game.start([] { run_battle(0); });
            while (game.busy())
                game.press(Key::enter);
        }
        return static_cast<double>(mallinfo2().uordblks);
    };
    for (auto _ : state) {
        const double after_ten = heap_after(10);
        const double growth = heap_after(990) - after_ten;
        state.counters["bytes_grown_since_the_tenth"] = growth;
    }
}
BENCHMARK(memory_after_1000_battles)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
