/*
 * Adds up what each dead enemy leaves in the battle's spoils, pays the gold and experience out
 * when the battle is won, and moves found and stolen items into the inventory. The gathering has
 * to be finished before grant_battle_spoils, which pays out the totals and turns the experience
 * total into one hero's share. Found items stay in the list after that, and hand_over_found_item
 * gives them out one kind a call. Stealing goes past the totals and gives its item at once.
 */
#include "battle/spoils.h"

#include "battle/battle_context.h"
#include "battle/deaths.h"
#include "battle/enemy_spawning.h"
#include "battle/escape.h"
#include "battle/experience.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "gamedata/record_names.h"
#include "world/current_song.h"
#include "world/inventory.h"
#include "world/tags.h"

#include <algorithm>

namespace {

constexpr int max_kinds_found = 17;
constexpr int steal_caption_frames = 40;

// The rare item gets a draw of its own, made only after the first has failed. With a chance of 50
// and a rare chance of 10 it comes up about 5 times in 100, not 10.
std::optional<int> roll_loot(const EnemyLoot& loot) {
    if (random_below(100) < loot.chance)
        return loot.item;
    if (random_below(100) < loot.rare_chance)
        return loot.rare_item;
    return std::nullopt;
}

// The limit is changed in the enemy passed in, and only by a roll that succeeds, so a failed try
// leaves a once-only enemy open to another.
std::optional<int> roll_steal(EnemyDef& enemy) {
    const std::optional<int> item = roll_loot(enemy.steal);
    if (item && enemy.steal_limit == steal_limit::once)
        enemy.steal_limit = steal_limit::never;
    return item;
}

// When the list is full a new kind is dropped, while further finds of a kind already listed still
// raise its count.
void note_found_item(std::vector<FoundItem>& found, int item) {
    if (const auto same = std::ranges::find(found, item, &FoundItem::item); same != found.end())
        ++same->count;
    else if (size_of(found) < max_kinds_found)
        found.push_back({.item = item, .count = 1});
}

void give_items(int item, int count) {
    add_inventory_items(item + 1, count);
    set_item_tags();
}

// The hero's state gets its HP and MP from the combatant at the end, so a refill has to reach the latter.
void give_experience(Combatant& hero, int slot, int experience) {
    award_hero_exp(slot, experience);
    const LevelRefill refill = recalc_hero_level_stats(slot);
    // The maximum is copied along with the current value, after the recalculation has set it for
    // the new level. Without a refill the combatant keeps both as they were.
    if (refill.hp)
        hero.vitals.cur[Stat::hp] = hero.vitals.max[Stat::hp] = hero_states[slot].max[Stat::hp];
    if (refill.mp)
        hero.vitals.cur[Stat::mp] = hero.vitals.max[Stat::mp] = hero_states[slot].max[Stat::mp];
}

// Leaves each hero's share in the spoils, for the display.
void share_experience(BattleContext& battle) {
    const bool with_the_fallen = rule(Rule::dead_heroes_share_experience);
    const int sharers =
        with_the_fallen ? count_active_heroes() : count_living_heroes_in_battle(battle.combatants);
    // A reference, so the division replaces the total: 1000 among three heroes leaves 333. A
    // second run would divide again.
    int& experience = battle.spoils.experience;
    if (sharers > 0)
        experience = round_to_int(static_cast<double>(experience) / sharers);
    for (const int slot : hero_slots) {
        Combatant& hero = battle.combatants[slot];
        if (hero.holds_hero && (with_the_fallen || hero.alive()))
            give_experience(hero, slot, experience);
    }
}

} // namespace

void collect_enemy_spoils(BattleContext& battle, int slot, const AttackDef* killer) {
    spawn_enemies_on_death(battle, slot, killer);

    const EnemyDef& enemy = battle.combatants[slot].enemy;
    Spoils& spoils = battle.spoils;
    // The sum is made in 64 bits, so it cannot overflow before it is cut back to the range of an
    // int.
    spoils.gold = saturate_to_int32(std::int64_t{spoils.gold} + enemy.gold);
    spoils.experience =
        min_int(saturate_to_int32(std::int64_t{spoils.experience} + enemy.experience), max_experience_won);
    if (const std::optional<int> item = roll_loot(enemy.drop))
        note_found_item(spoils.items, *item);
    battle.formation_slot(slot).enemy_plus_one = 0;
}

bool steal_from_target(BattleContext& battle, int target) {
    EnemyDef& enemy = battle.combatants[target].enemy;
    if (enemy.steal_limit < 0) {
        set_battle_caption(battle, global_text(Text::has_nothing), steal_caption_frames);
        return false;
    }
    const std::optional<int> item = roll_steal(enemy);
    if (!item) {
        set_battle_caption(battle, global_text(Text::cannot_steal), steal_caption_frames);
        return false;
    }
    give_items(*item, 1);
    set_battle_caption(battle, global_text(Text::stole) + " " + item_name(*item), steal_caption_frames);
    return true;
}

void grant_battle_spoils(BattleContext& battle) {
    if (const int song_plus_one = gen[gen_word::victory_song]; song_plus_one > 0)
        play_song_if_new(song_plus_one - 1);
    call_off_escape(battle);
    add_gold(battle.spoils.gold);
    share_experience(battle);
    battle.victory.phase = VictoryPhase::rewards;
}

// The position moves on with each call, so no kind is given twice. The pointer leads into the
// spoils' own list and holds only while that list is unchanged.
const FoundItem* hand_over_found_item(Spoils& spoils) {
    if (!valid_index(spoils.items, spoils.items_handed_over))
        return nullptr;
    const FoundItem& found = spoils.items[spoils.items_handed_over++];
    give_items(found.item, found.count);
    return &found;
}
