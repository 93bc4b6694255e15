/*
 * Looks up the game's interface texts in a cached lump and falls back on built-in defaults. A
 * lookup by Text finds the table row with the slot index, default and length limit, and passes
 * these to the lookup by index, which the names of armor slots and elements use directly. The lump
 * is a row of equal slots, each starting with a length byte, and a long text can run on into the
 * slots behind its own. Until load_global_texts() has run, lookups give their defaults.
 */
#include "gamedata/global_texts.h"

#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "gamedata/elementals.h"
#include "gamedata/stats.h"

#include <fmt/core.h>

#include <array>

namespace {

// Some texts share an index and differ only in their defaults.
constexpr auto text_table = std::to_array<TextInfo>({
    {Text::hp, 0, "HP", 10},
    {Text::mp, 1, "MP", 10},
    {Text::attack, 2, "Atk", 10},
    {Text::aim, 3, "Aim", 10},
    {Text::defense, 5, "Def", 10},
    {Text::dodge, 6, "Dog", 10},
    {Text::magic, 29, "Mag", 10},
    {Text::will, 30, "Wil", 10},
    {Text::speed, 8, "Speed", 10},
    {Text::counter, 7, "Counter", 10},
    {Text::focus, 31, "Focus", 10},
    {Text::extra_hits, 4, "HitX", 10},
    {Text::money, 32, "Money", 10},
    {Text::level, 43, "Level", 10},
    {Text::level_mp, 160, "Level MP", 20},
    {Text::learned, 124, "learned", 10},
    {Text::cancel_spell, 51, "(CANCEL)", 10},
    {Text::weapon_slot, 38, "Weapon", 10},
    {Text::items, 60, "Items", 10},
    {Text::spells, 61, "Spells", 10},
    {Text::status, 62, "Status", 10},
    {Text::equip, 63, "Equip", 10},
    {Text::order, 64, "Order", 10},
    {Text::team, 65, "Team", 10},
    {Text::save, 66, "Save", 10},
    {Text::quit, 67, "Quit", 10},
    {Text::map, 68, "Map", 10},
    {Text::volume, 69, "Volume", 10},
    {Text::buy, 70, "Buy", 10},
    {Text::sell, 71, "Sell", 10},
    {Text::inn, 72, "Inn", 10},
    {Text::hire, 73, "Hire", 10},
    {Text::shop_exit, 74, "Exit", 10},
    {Text::quit_playing, 55, "Quit Playing?", 20},
    {Text::quit_yes, 57, "Yes", 10},
    {Text::quit_no, 58, "No", 10},
    {Text::whose_status, 104, "Whose Status?", 20},
    {Text::whose_spells, 106, "Whose Spells?", 20},
    {Text::equip_whom, 108, "Equip Whom?", 20},
    {Text::shop_equip_who, 108, "Equip Who?", 20},
    {Text::which_hero, 135, "Which Hero?", 20},
    {Text::name_the_hero, 137, "Name the Hero", 20},
    {Text::remove_hero, 48, "-REMOVE-", 10},
    {Text::new_game, 52, "New Game", 10},
    {Text::load_exit, 53, "Exit", 10},
    {Text::save_cancel, 59, "CANCEL", 10},
    {Text::replace_old_data, 102, "Replace Old Data?", 20},
    {Text::replace_yes, 44, "Yes", 10},
    {Text::replace_no, 45, "No", 10},
    {Text::day, 154, "day", 10},
    {Text::days, 155, "days", 10},
    {Text::hour, 156, "hour", 10},
    {Text::hours, 157, "hours", 10},
    {Text::minute, 158, "minute", 10},
    {Text::minutes, 159, "minutes", 10},
    {Text::battle_item, 34, "Item", 10},
    {Text::pause, 54, "PAUSE", 10},
    {Text::cannot_run, 147, "CANNOT RUN!", 20},
    {Text::miss, 120, "miss", 20},
    {Text::fail, 122, "fail", 20},
    {Text::has_nothing, 111, "Has Nothing", 30},
    {Text::cannot_steal, 114, "Cannot Steal", 40},
    {Text::stole, 117, "Stole", 40},
    {Text::found_gold, 125, "Found", 10},
    {Text::gold, 32, "Gold", 10},
    {Text::gained, 126, "Gained", 10},
    {Text::exp, 33, "Exp", 10},
    {Text::found_an_item, 139, "Found a", 20},
    {Text::found_items, 141, "Found", 20},
    {Text::level_up_for, 149, "Level up for", 20},
    {Text::levels_for, 151, "levels for", 20},
    {Text::buy_trade_for, 85, "Trade for", 20},
    {Text::joins_for, 87, "Joins for", 20},
    {Text::cannot_afford, 89, "Cannot Afford", 20},
    {Text::cannot_hire, 91, "Cannot Hire", 20},
    {Text::purchased, 93, "Purchased", 20},
    {Text::joined, 95, "Joined!", 20},
    {Text::in_stock, 97, "in stock", 20},
    {Text::equip_line, 99, "Equip:", 10},
    {Text::no_room_in_party, 100, "No Room in Party", 20},
    {Text::and_a, 81, "and a", 10},
    {Text::and_several, 153, "and", 10},
    {Text::cannot_sell, 75, "CANNOT SELL", 20},
    {Text::worth, 77, "Worth", 20},
    {Text::sell_trade_for, 79, "Trade for", 20},
    {Text::worth_nothing, 82, "Worth Nothing", 20},
    {Text::sold, 84, "Sold", 10},
    {Text::inn_pay, 49, "Pay", 10},
    {Text::inn_cancel, 50, "Cancel", 10},
    {Text::inn_costs, 143, "THE INN COSTS", 20},
    {Text::you_have, 145, "You have", 20},
    {Text::experience, 33, "Experience", 10},
    {Text::for_next, 47, "for next", 10},
    {Text::elemental_effects, 302, "Elemental Effects:", 30},
    {Text::no_elemental_effects, 130, "No Elemental Effects", 30},
    {Text::weak_to_element, 162, "$D damage from $E", 30},
    {Text::resists_element, 165, "$D damage from $E", 30},
    {Text::immune_to_element, 168, "Immune to $E", 30},
    {Text::absorbs_element, 171, "Absorbs $A damage from $E", 30},
    {Text::equip_remove, 39, "-REMOVE-", 8},
    {Text::equip_exit, 40, "-EXIT-", 8},
    {Text::nothing, 110, "Nothing", 10},
    {Text::items_done, 35, "DONE", 10},
    {Text::items_autosort, 36, "AUTOSORT", 10},
    {Text::items_trash, 37, "TRASH", 10},
    {Text::discard, 41, "Discard", 10},
    {Text::cannot_discard, 42, "Cannot", 10},
    {Text::has_no_spells, 133, "has no spells", 20},
    {Text::spells_exit, 46, "Exit", 10},
});

// Row n must describe the Text numbered n, because global_text(Text) indexes the table with the
// enum value instead of searching it. Checking the last row as well catches a table that ends too
// soon.
constexpr bool table_follows_enum() {
    for (int row = 0; row < size_of(text_table); ++row)
        if (text_table[row].text != static_cast<Text>(row))
            return false;
    return text_table.back().text == Text::spells_exit;
}
static_assert(table_follows_enum());
// stat_name() casts a stat number straight to Text, so the stats must open that enum in the same
// order as in Stat. This compares extra_hits, which is number 11 in Text.
static_assert(static_cast<int>(Text::extra_hits) == static_cast<int>(Stat::extra_hits));

// One byte of the slot goes to the length.
constexpr int one_slot_length = text_slot_size - 1;

// Slots 9 to 16 name the enemy types and 17 to 24 the old elements, so element 8 is named from
// slot 9 and element 0 from slot 17.
constexpr int first_enemy_type_text = 9;
constexpr int first_old_element_text = 17;
constexpr int element_name_length = 14;

std::string text_lump;

// Old games had eight elements and eight enemy types, which became the first sixteen elements.
std::string default_element_name(int element) {
    std::string numbered = fmt::format("Element{}", element + 1);
    if (element < old_element_count)
        return global_text(first_old_element_text + element, numbered, one_slot_length);
    if (element >= old_element_and_type_count)
        return numbered;
    // This default counts from 0, unlike the plain numbered one: element 8 gives "EnemyType8", not
    // "EnemyType9".
    const std::string enemy_type = global_text(first_enemy_type_text + element - old_element_count,
                                               fmt::format("EnemyType{}", element), one_slot_length);
    // The suffix can take the name past the limit for elements, so the result is cut:
    // "EnemyType8-killer" becomes "EnemyType8-kil", which has 14 characters.
    return (enemy_type + "-killer").substr(0, element_name_length);
}

} // namespace

std::span<const TextInfo> global_text_table() {
    return text_table;
}

void load_global_texts() {
    // A file that cannot be read empties the cache, so the texts of a game loaded earlier do not
    // linger and the defaults apply.
    text_lump = read_whole_file(game_lump(".stt")).value_or("");
}

// Row and slot are different numbers: Text::defense is row 4 but reads slot 5.
std::string global_text(Text text) {
    const TextInfo& info = text_table[static_cast<int>(text)];
    return global_text(info.index, info.fallback, info.max_length);
}

std::string global_text(int index, std::string_view fallback, int max_length) {
    // Worked out in 64 bits, so that a large index cannot overflow before it is checked.
    const std::int64_t start = std::int64_t{text_slot_size} * index;
    if (index < 0 || !valid_index(text_lump, start + 1))
        return std::string(fallback);
    // The smaller of the stored length and the limit wins: a stored 12 with a limit of 10 gives 10
    // characters, and a stored 4 gives 4. A length of 0 inside the lump gives an empty text; the
    // default is for slots that the lump does not reach.
    return text_lump.substr(start + 1, clamp_int(max_length, 0, uint8_at(text_lump, start)));
}

// The weapon's text lies apart from the armor texts. Slot 1 takes the first of those, with
// "Armor1" as its default.
std::string equip_slot_name(int slot) {
    if (slot == 0)
        return global_text(Text::weapon_slot);
    return global_text(first_armor_text + slot - 1, fmt::format("Armor{}", slot), one_slot_length);
}

std::string stat_name(int stat) {
    // Without the range check, number 12 would return the text for money.
    return in_range_int(stat, 0, stat_count - 1) ? global_text(static_cast<Text>(stat)) : "";
}

std::vector<std::string> stat_names() {
    std::vector<std::string> names(stat_count);
    for (int stat = 0; stat < stat_count; ++stat)
        names[stat] = stat_name(stat);
    return names;
}

std::vector<std::string> element_names() {
    std::vector<std::string> names(element_count());
    // Names lie slots_per_element slots apart. Where the lump ends before a name, the default is
    // built from the older element and enemy type texts.
    for (int element = 0; element < size_of(names); ++element)
        names[element] = global_text(first_element_text + slots_per_element * element,
                                     default_element_name(element), element_name_length);
    return names;
}
