/*
 * Stores the game's flags as bits and reads signed numbers as conditions on them or changes to
 * them. Tables built for each game hold the tag numbers of its heroes and items. From these, two
 * functions bring the tags of the party and its belongings up to date: each clears the tags of its
 * whole table and then raises those that qualify now.
 */
#include "world/tags.h"

#include "foundation/bit_arrays.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "world/inventory.h"
#include "world/party.h"

#include <algorithm>
#include <vector>

std::array<int, tag_count / bits_per_word> tags;

namespace {

constexpr int never = 1;
constexpr int always = -1;
constexpr int last_tagged_hero = 59;
constexpr int last_tagged_item = 32000;

std::vector<HeroTags> hero_tag_table;
std::vector<ItemTags> item_tag_table;

// A hero or item that lies outside its table has no tags.
template <typename Tags>
Tags tags_of(const std::vector<Tags>& table, std::int64_t number) {
    return valid_index(table, number) ? table[number] : Tags{};
}

void clear_automatic_tags(std::initializer_list<int> numbers) {
    for (const int tag : numbers) {
        // Neither 0 nor 1 can be an automatic tag; as a condition, 1 has a fixed meaning.
        if (tag > 1)
            set_tag(tag, false);
    }
}

// It never clears, so a tag that several heroes or items share is set when any of them qualifies.
void raise_automatic_tag(int tag, bool qualifies = true) {
    if (qualifies && tag > 1)
        set_tag(tag, true);
}

} // namespace

bool tag_is_set(int tag) {
    return readbit(tags, 0, tag);
}

void set_tag(int tag, bool value) {
    setbit(tags, 0, tag, value);
}

void apply_tag_change(int change) {
    if (const int tag = wrapping_abs(change); tag > 1)
        set_tag(tag, change > 0);
}

void clear_tags() {
    std::fill(tags.begin(), tags.end() - 1, 0);
}

bool check_tag_condition(int condition, bool fallback) {
    // Comes before the range test and the reading, as 1 and -1 would otherwise ask for tag 1.
    if (condition == never || condition == always)
        return condition == always;
    // Past this test the number is between 2 and 2047 in size, so it can be negated and its bit
    // lies in the array.
    if (condition == 0 || condition <= -tag_count || condition >= tag_count)
        return fallback;
    return condition > 0 ? tag_is_set(condition) : !tag_is_set(-condition);
}

void build_tag_tables() {
    hero_tag_table.clear();
    // The last number is included. Entries are added in order, so a hero's number is its index,
    // and the cap allows at most 60 of them.
    for (int hero = 0; hero <= std::min(gen[gen_word::last_hero], last_tagged_hero); ++hero)
        hero_tag_table.push_back(loadherodata(hero).tags);

    item_tag_table.clear();
    for (int item = 0; item <= std::min(gen[gen_word::last_item], last_tagged_item); ++item)
        item_tag_table.push_back(load_item(item).tags);
}

void set_hero_tags() {
    // All clearing precedes the raising. Done hero by hero, a later one would clear a shared tag
    // that an earlier one had just raised.
    for (const HeroTags& hero : hero_tag_table)
        clear_automatic_tags({hero.have, hero.alive, hero.leader, hero.active});

    const int leading_hero = active_hero_by_rank(0);
    for (int slot = 0; slot < party_slot_count; ++slot) {
        if (!slot_has_hero(slot))
            continue;
        // Slots hold the hero's number + 1.
        const int hero = party_slots[slot] - 1;
        const HeroTags its = tags_of(hero_tag_table, hero);
        raise_automatic_tag(its.have);
        raise_automatic_tag(its.alive, hero_states[slot].cur[Stat::hp] != 0);
        raise_automatic_tag(its.leader, hero == leading_hero);
        raise_automatic_tag(its.active, slot < active_party_size);
    }
}

void set_item_tags() {
    for (const ItemTags& item : item_tag_table)
        clear_automatic_tags({item.have, item.in_inventory, item.equipped, item.equipped_by_active_hero});

    for (const InventorySlot& stack : std::span(inventory).first(last_inventory_slot() + 1)) {
        const ItemTags its = tags_of(item_tag_table, stack.item);
        // What an unused slot names counts for nothing.
        raise_automatic_tag(its.have, stack.used);
        raise_automatic_tag(its.in_inventory, stack.used);
    }

    // Empty slots count too: what a departed hero wore goes on setting its tags.
    for (int slot = 0; slot < party_slot_count; ++slot) {
        // An entry of 0 becomes -1, which finds no tags; the wide type keeps the subtraction from
        // overflowing.
        for (const std::int64_t item_plus_one : equipment[slot]) {
            const ItemTags its = tags_of(item_tag_table, item_plus_one - 1);
            raise_automatic_tag(its.have);
            raise_automatic_tag(its.equipped);
            raise_automatic_tag(its.equipped_by_active_hero, slot < active_party_size);
        }
    }
}
