// The words of the fixed interface, which the author can rename: the ".stt" lump.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class Text {
    // The stats, in their own order
    hp,
    mp,
    attack,
    aim,
    defense,
    dodge,
    magic,
    will,
    speed,
    counter,
    focus,
    extra_hits,

    // Words of several screens
    money,
    level,
    level_mp,
    learned,
    cancel_spell,
    weapon_slot,

    // Menu and shop entries
    items,
    spells,
    status,
    equip,
    order,
    team,
    save,
    quit,
    map,
    volume,
    buy,
    sell,
    inn,
    hire,
    shop_exit,

    // Quitting
    quit_playing,
    quit_yes,
    quit_no,

    // Picking and naming heroes
    whose_status,
    whose_spells,
    equip_whom,
    shop_equip_who,
    which_hero,
    name_the_hero,
    remove_hero,

    // Saving and loading
    new_game,
    load_exit,
    save_cancel,
    replace_old_data,
    replace_yes,
    replace_no,
    day,
    days,
    hour,
    hours,
    minute,
    minutes,

    // Battles
    battle_item,
    pause,
    cannot_run,
    miss,
    fail,
    has_nothing,
    cannot_steal,
    stole,

    // Victory
    found_gold,
    gold,
    gained,
    exp,
    found_an_item,
    found_items,
    level_up_for,
    levels_for,

    // Buying and hiring
    buy_trade_for,
    joins_for,
    cannot_afford,
    cannot_hire,
    purchased,
    joined,
    in_stock,
    equip_line,
    no_room_in_party,
    and_a,
    and_several,

    // Selling
    cannot_sell,
    worth,
    sell_trade_for,
    worth_nothing,
    sold,

    // Inns
    inn_pay,
    inn_cancel,
    inn_costs,
    you_have,

    // The status screen
    experience,
    for_next,
    elemental_effects,
    no_elemental_effects,
    weak_to_element,
    resists_element,
    immune_to_element,
    absorbs_element,

    // The equipment, item and spell screens
    equip_remove,
    equip_exit,
    nothing,
    items_done,
    items_autosort,
    items_trash,
    discard,
    cannot_discard,
    has_no_spells,
    spells_exit,
};

// A slot is a length byte and ten characters; a longer text runs on into the slots after it.
constexpr int text_slot_size = 11;
constexpr int first_armor_text = 25;
constexpr int first_element_text = 174;
constexpr int slots_per_element = 2;

struct TextInfo {
    Text text;
    int index;
    std::string_view fallback;
    int max_length;
};

// One row for each Text, in order.
std::span<const TextInfo> global_text_table();

void load_global_texts();

// The default applies only when the lump ends before the text; a text that is stored empty stays empty.
std::string global_text(Text text);
std::string global_text(int index, std::string_view fallback, int max_length);
constexpr int last_global_text = 303;

// Slot 0 is the weapon and 1 to 4 are the armour.
std::string equip_slot_name(int slot);

// These are cheap enough to call for each frame.
std::string stat_name(int stat);
std::vector<std::string> stat_names();
std::vector<std::string> element_names();
