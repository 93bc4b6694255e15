/*
 * Builds the state that a battle starts from and later copies the heroes' HP and MP back to the
 * party. init_battle_state() has to run first, because it records the value stack's depth and the
 * current song before the formation can change the music. prepare_battle_formation() then loads
 * the backdrop, the heroes and the enemies, and judges the outcome once all of them stand. The
 * heroes fight on copies of their stats, so nothing that happens to those reaches hero_states
 * until store_hero_hp_mp().
 */
#include "battle/battle_setup.h"

#include "battle/battle_context.h"
#include "battle/battle_drawing.h"
#include "battle/deaths.h"
#include "battle/elemental_resists.h"
#include "battle/enemy_spawning.h"
#include "battle/hero_panel.h"
#include "battle/sprite_motion.h"
#include "foundation/clock.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "foundation/strings.h"
#include "foundation/value_stacks.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "gamedata/items.h"
#include "world/current_song.h"

#include <algorithm>

namespace {

constexpr int status_counter_head_start = 2000;
constexpr int ready_meter_head_start = 500;

// The heroes stand in a slanting line on the right.
constexpr SpritePoint first_hero_home{240, 82};
constexpr SpritePoint hero_spacing{8, 20};

// Fills in the characters that mark a status where the game has set none. A positive number is the
// game's own choice and stays.
void default_status_markers() {
    constexpr std::pair<int, int> markers[] = {
        {gen_word::poison_character, 161}, {gen_word::stun_character, 159}, {gen_word::mute_character, 163}};
    for (const auto& [word, character] : markers) {
        if (gen[word] <= 0)
            gen[word] = character;
    }
}

// Nothing for a spell list that the hero hides while it is empty.
std::optional<MenuCommand> command_for_code(BattleContext& battle, int code, int slot, const HeroDef& hero) {
    if (code == battle_menu_items)
        return MenuCommand{.caption = global_text(Text::battle_item), .opens_items = true};
    if (const AttackDef* attack = battle_attack(battle, code))
        return MenuCommand{.caption = attack->name, .attack = attack};
    for (int list = 0; list < spell_list_count; ++list) {
        if (code != battle_menu_spell_list(list))
            continue;
        if (hero.hide_empty_spell_lists && count_list_spells(slot, list) == 0)
            return std::nullopt;
        return MenuCommand{.caption = hero.spell_lists[list].name, .spell_list = list};
    }
    // A code that matches nothing still gives a command, a blank one, so it keeps its place in the
    // menu.
    return MenuCommand{};
}

// Commands are packed without gaps. With the codes for an attack, a hidden empty spell list and
// the items, the attack becomes command 0 and the items command 1.
void build_command_menu(BattleContext& battle, int slot, const HeroDef& definition) {
    BattleHero& hero = battle.heroes[slot];
    int count = 0;
    for (const int code : battle_menus[slot]) {
        const std::optional<MenuCommand> command = command_for_code(battle, code, slot, definition);
        if (!command)
            continue;
        // Taken before count goes up, so it is the index that the items command is about to get.
        if (command->opens_items)
            hero.last_command = count;
        hero.commands[count++] = *command;
    }
    for (int list = 0; list < spell_list_count; ++list)
        hero.list_types[list] = definition.spell_lists[list].type;
}

// Copies the hero's saved stats into the combatant, so later code in load_hero() that asks for HP
// or the alive state depends on this having run.
void place_hero(Combatant& hero, int slot) {
    const HeroState& state = hero_states[slot];
    hero.name = hero_names[slot];
    hero.holds_hero = true;
    hero.vitals.cur.assign(state.cur);
    hero.vitals.max.assign(state.max);
    std::ranges::copy(compute_hero_elemental_resists(slot), hero.vitals.elementals.begin());

    hero.sprite.load(sprite_type::hero, state.in_battle);
    // Slot 2, for example, stands at 240 + 8 * 2 = 256 across and 82 + 20 * 2 = 122 down.
    hero.sprite.home = {first_hero_home.x + hero_spacing.x * slot, first_hero_home.y + hero_spacing.y * slot};
    hero.sprite.go_home();
    hero.sprite.visible = true;
    hero.cursor_offset = {hero.sprite.w / 2, 0};
}

void load_hero(BattleContext& battle, int slot) {
    const HeroDef definition = loadherodata(party_slots[slot] - 1);
    Combatant& combatant = battle.combatants[slot];
    place_hero(combatant, slot);
    set_weak_pose(battle, slot);
    // Comes after the weak pose so that a hero who enters the battle dead lies down, whatever pose
    // was set before.
    if (!combatant.alive())
        combatant.sprite.frame = hero_pose::down;
    build_command_menu(battle, slot, definition);

    BattleHero& hero = battle.heroes[slot];
    hero.hp_bar_width = opening_hp_bar_width(combatant.vitals);
    hero.hand_points = definition.hand_points;
    // Equipment is stored plus one, and 0 is an empty hand, which leaves the handle points at
    // their defaults.
    if (const int weapon_plus_one = equipment[slot][weapon_slot]; weapon_plus_one > 0)
        hero.handle_points = load_item(weapon_plus_one - 1).handle_points;

    // Both outlive a battle, so without this reset the spells and levels gained in an earlier one
    // would still be there.
    learned_spell_bits[slot].reset();
    hero_states[slot].lev_gain = 0;
}

} // namespace

void init_battle_state(BattleContext& battle) {
    constexpr int first_queue_size = 16;
    battle.queue.resize(first_queue_size);
    battle.stack_depth = stack_size_bytes();
    battle.last_recovery_time = now_seconds();
    for (Combatant& combatant : battle.combatants) {
        // Random starts keep the combatants' poison and regeneration from all falling due in the
        // same frame.
        combatant.poison_counter = random_below(status_counter_head_start);
        combatant.regeneration_counter = random_below(status_counter_head_start);
    }
    song_before_battle = current_song;
    default_status_markers();
}

void prepare_battle_formation(BattleContext& battle, int formation) {
    battle.formation = load_formation(formation, RecordSource::working_copy);
    // Music is stored plus one as well; at 0 the song that is already playing goes on.
    if (battle.formation.music_plus_one > 0)
        play_song_if_new(battle.formation.music_plus_one - 1);
    load_battle_backdrop(battle.formation.backdrop);

    for (const int slot : hero_slots) {
        if (slot_has_hero(slot))
            load_hero(battle, slot);
    }
    for (const int slot : foe_slots)
        load_enemy_into_slot(battle, slot, Arrival::with_formation);

    for (const int slot : combatant_slots) {
        if (!rule(Rule::ready_meters_start_empty))
            battle.combatants[slot].ready_meter = random_below(ready_meter_head_start);
        // An empty party slot is nobody who could be lying down.
        if (is_foe_slot(slot) || battle.combatants[slot].holds_hero)
            begin_death_fade(battle, slot);
    }
    // Has to stay last: it can judge the sides only when every slot has been filled.
    check_battle_outcome(battle);
}

// Empty slots are skipped, as their combatants hold no hero's stats to save. A hero who is down is
// stored like the others, with the HP it has.
void store_hero_hp_mp(const BattleContext& battle) {
    for (const int slot : hero_slots) {
        if (!battle.combatants[slot].holds_hero)
            continue;
        for (const Stat stat : {Stat::hp, Stat::mp})
            hero_states[slot].cur[stat] = battle.combatants[slot].vitals.cur[stat];
    }
}
