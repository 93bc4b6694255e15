/*
 * Describes the party section once for both directions: each layout function names a field
 * together with the variable behind it, and the SaveNode either writes that variable or reads into
 * it. Changing a field's name therefore changes saving and loading together, and older documents
 * no longer match. party_layout() works on the running game's slots, while read_saved_heroes()
 * uses the identity and state parts on heroes of its own.
 */
#include "menus/saves/party_layout.h"

#include "foundation/numbers.h"
#include "menus/saves/save_problems.h"

#include <fmt/core.h>

#include <span>

namespace {

constexpr ListForm slot_list{"slot", party_slot_count, "invalid hero party slot"};
constexpr ListForm stat_list{"stat", stat_count, "invalid stat id"};
constexpr ListForm battle_menu_list{"menu", battle_menu_length, "invalid battle menu id"};
constexpr ListForm spell_list_list{"list", spell_list_count, "invalid spell list id"};
constexpr ListForm spell_list{"spell", spells_per_list, "invalid spell list slot"};
constexpr ListForm level_mp_list{"lev", level_mp_count, "invalid level mp slot"};
constexpr ListForm equipment_list{"equip", equipment_slot_count, "invalid equip slot"};

void identity_layout(SaveNode slot, int& id_plus_one, std::string& name) {
    // An empty slot is written without an id. A held hero is kept in memory as id plus one, and
    // id() stores the plain id.
    if (slot.holds("id", id_plus_one > 0))
        slot.id("id", id_plus_one);
    slot.text("name", name);
}

void sprite_layout(SaveNode sprite, SpriteChoice& choice) {
    sprite.number("pic", choice.picture);
    sprite.number("pal", choice.palette);
}

void hero_state_layout(SaveNode slot, HeroState& hero, HeroExperience& experience) {
    // A stat needs one of its two values to differ from 0 to be written: current 0 of maximum 50
    // is kept.
    const auto not_zero = [&](int stat) { return hero.cur[stat] != 0 || hero.max[stat] != 0; };
    for (const auto [entry, stat] : slot.section("stats").entries(stat_list, not_zero)) {
        entry.number("cur", hero.cur[stat]);
        entry.number("max", hero.max[stat]);
    }
    slot.number("lev", hero.lev);
    slot.number("lev_gain", hero.lev_gain);
    slot.number("exp", experience.gathered);
    slot.number("exp_next", experience.needed);
    slot.number("def_wep", hero.def_wep); // Unlike every other id, this one is stored plus one.
    sprite_layout(slot.section("wep"), hero.wep);
    sprite_layout(slot.section("in_battle"), hero.in_battle);
    sprite_layout(slot.section("walkabout"), hero.walkabout);
}

// A value that stands for nothing is stored as an entry without children.
void battle_menu_layout(SaveNode entry, int& choice) {
    bool is_items = choice == battle_menu_items;
    // Spell lists count downwards: a choice 2 below battle_menu_spell_list(0) is list 2. The
    // subtraction wraps so that an extreme choice cannot overflow.
    int list = wrapping_sub(battle_menu_spell_list(0), choice);
    if (entry.holds("attack", choice > 0)) {
        entry.id("attack", choice);
    } else if (entry.holds("items", is_items)) {
        entry.flag("items", is_items);
        // Holding the entry is enough; the value of the flag is not asked.
        choice = battle_menu_items;
    } else if (entry.holds("spells", in_range_int(list, 0, spell_list_count - 1))) {
        entry.number("spells", list);
        // Needed for reading, where the number may be anything. A bad list is reported and the
        // choice stays as it was.
        if (in_range_int(list, 0, spell_list_count - 1))
            choice = battle_menu_spell_list(list);
        else
            rsav_error(spell_list_list.complaint, list);
    }
}

// A list of the places that hold something.
void id_list_layout(SaveNode list, const ListForm& form, std::string_view field, std::span<int> plus_one) {
    for (const auto [entry, i] : list.entries(form, [&](int place) { return plus_one[place] > 0; }))
        entry.id(field, plus_one[i]);
}

void spell_list_layout(SaveNode list, int index, SpellList& attacks) {
    // A copy, so that a wrong number in the document is reported without moving the spells to
    // another list.
    int repeated_index = index;
    list.number("spells", repeated_index, index);
    if (repeated_index != index)
        rsav_error(fmt::format("spell list id mismatch {}<>{}", index, repeated_index));

    // The node that repeats the index is also the parent of the spells.
    id_list_layout(list.section("spells"), spell_list, "attack", attacks);
}

void level_mp_layout(SaveNode list, LevelMp& points) {
    for (const auto [entry, level] : list.entries(level_mp_list, [&](int i) { return points[i] != 0; }))
        entry.number("val", points[level]);
}

void party_slot_layout(SaveNode node, int slot) {
    identity_layout(node, party_slots[slot], hero_names[slot]);
    // The lock goes through a plain bool and back; when writing, the way back changes nothing.
    bool locked = hero_lock_bits[slot];
    node.mark("locked", locked);
    hero_lock_bits[slot] = locked;
    hero_state_layout(node, hero_states[slot], hero_exp[slot]);

    for (const auto [entry, line] : node.section("battle_menus").entries(battle_menu_list))
        battle_menu_layout(entry, battle_menus[slot][line]);
    for (const auto [entry, list] : node.section("spell_lists").entries(spell_list_list))
        spell_list_layout(entry, list, spell_lists[slot][list]);
    level_mp_layout(node.section("level_mp"), level_mp[slot]);
    id_list_layout(node.section("equipment"), equipment_list, "item", equipment[slot]);
    node.section("elements"); // Always empty.
    node.flag("rename_on_status", hero_states[slot].rename_on_status);
}

} // namespace

void party_layout(SaveNode party) {
    for (const auto [node, slot] : party.entries(slot_list))
        party_slot_layout(node, slot);
}

PerPartySlot<SavedHero> read_saved_heroes(SaveNode party) {
    PerPartySlot<SavedHero> heroes;
    // Takes the experience that the layout must put somewhere; the summary has no place for it, so
    // each slot may overwrite the last.
    HeroExperience experience;
    for (const auto [node, slot] : party.entries(slot_list)) {
        identity_layout(node, heroes[slot].id_plus_one, heroes[slot].name);
        hero_state_layout(node, heroes[slot].state, experience);
    }
    return heroes;
}
