/*
 * Reads saved games laid out at fixed positions: a slot is two records of 16-bit words, and
 * constants say at which word each value starts. read_old_save() fetches both records,
 * old_loadgame() spreads them over the world's variables, and summarize_old_save() picks a few
 * values without touching the running game. Loading has an order to keep: general data is reloaded
 * before the saved parts are laid over it, and the map number is set before positions are read,
 * since they depend on the map's offset. The one thing written to the file is the cleared version
 * word of an erased slot.
 */
#include "menus/saves/old_save.h"

#include "foundation/bit_arrays.h"
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/general_data.h"
#include "gamedata/record_fields.h"
#include "gamedata/record_names.h"
#include "script/instances.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/npc_movement.h"
#include "world/random_battles.h"
#include "world/shop_stock.h"
#include "world/tags.h"
#include "world/vehicles.h"

#include <algorithm>

std::string old_save_file;

namespace {

using Words = std::span<const int>;

constexpr int record_words = 15000;
constexpr int record_bytes = 2 * record_words;
constexpr int counted_slots = 4;

constexpr int early_version = 2;
constexpr int final_version = 3;

namespace first_word {
constexpr int version = 0;
constexpr int map = 1;
constexpr int leader = 2; // x, y, direction
constexpr int battle_countdown = 5;
constexpr int camera_x = 7;
constexpr int camera_y = 8;
constexpr int gold = 9;
// General data word n lies at 34 + n, so the gen_word positions serve within it unchanged.
constexpr int gen = 34;
constexpr int npcs = 535;
constexpr int tags = 2636;
constexpr int heroes = 2763;
constexpr int stats = 3305;
constexpr int battle_menus = 4453;
constexpr int spells = 4699;
constexpr int level_mp = 8799;
constexpr int experience = 9127;
constexpr int names = 11259;
constexpr int inventory_form = 11956; // also the first word of the 8-bit inventory
constexpr int equipment = 14595;
constexpr int inventory_pairs = 14800;
} // namespace first_word

namespace second_word {
constexpr int stock = 0;
constexpr int hero_locks = 5000;
constexpr int followers = 5004;
// Low halves of globals 0 to 1024, words 5013 to 6037; the vehicle follows at once.
constexpr int global_low_halves = 5013;
constexpr int vehicle = 6038;
constexpr int pictures_marker = 6060;
constexpr int pictures = 6061;
constexpr int global_high_halves = 6513;
// From global 1025 on, the two halves of a number stand side by side, low half first.
constexpr int later_globals = 7538;
constexpr int later_inventory_pairs = 13680;
} // namespace second_word

// Within each hero's stats.
namespace stats_word {
constexpr int current = 0;
constexpr int level = 12;
constexpr int weapon_picture = 13;
constexpr int maximum = 14;
constexpr int levels_gained = 26;
constexpr int weapon_palette = 27;
constexpr int count = 28;
} // namespace stats_word

// Within each hero's pictures.
namespace pictures_word {
constexpr int in_battle = 0;
constexpr int default_weapon = 2;
constexpr int walkabout = 3;
constexpr int count = 6;
} // namespace pictures_word

// The vehicle's definition follows these, in the same words as in its own record.
namespace vehicle_word {
constexpr int active = 0;
constexpr int npc = 5;
constexpr int phase_bits = 6;
constexpr int old_speed = 7;
constexpr int count = 22;
} // namespace vehicle_word

constexpr int walker_words = 3;
constexpr int gold_digits = 25;
constexpr int experience_digits = 26;
constexpr int name_words = 17;
constexpr int tag_words = 127;
// Lists stand one word further apart than the spells they hold, so list 2 starts 2 *
// (spells_per_list + 1) words into the hero's block.
constexpr int spell_list_words = spells_per_list + 1;
constexpr int split_global_count = 1025;
constexpr int first_later_inventory_slot = 100;
// Value of the marker word when the table of pictures behind it was filled in; with another value
// the hero definitions supply the pictures.
constexpr int pictures_are_saved = 4444;

enum class InventoryForm { bytes, pairs };

// The runs of general-data words that a slot brings along.
constexpr std::array<std::pair<int, int>, 4> saved_gen_words{{
    {gen_word::suspend_bits, gen_word::play_seconds},
    {gen_word::text_box_backdrop, gen_word::text_box_backdrop},
    {gen_word::joystick_enabled, gen_word::stat_caps + stat_count - 1},
    {gen_word::inventory_size, gen_word::inventory_size},
}};

// Slot 2 starts at 2 * 2 * 30000 = byte 120000. Widening the slot before multiplying keeps a high
// slot number from overflowing an int.
std::int64_t slot_offset(int slot) {
    return std::int64_t{slot} * 2 * record_bytes;
}

std::vector<int> read_second_record(int slot) {
    return read_words_at(old_save_file, slot_offset(slot) + record_bytes, record_words);
}

// Reads a single word. For a slot beyond the end of the file it is 0, which is no known version,
// so such a slot neither exists nor counts as used.
int version_of(int slot) {
    return read_words_at(old_save_file, slot_offset(slot), 1).front();
}

// Block `index` of a table of equal blocks.
Words block_of(Words record, int table, int index, int block_words) {
    return record.subspan(table + index * block_words, block_words);
}

// The same for a table whose blocks are as long as the array.
void read_block(Words record, int table, int index, std::span<int> array) {
    std::ranges::copy(block_of(record, table, index, size_of(array)), array.begin());
}

// One character to a word.
std::string text_of(Words codes, int highest_code = 255) {
    std::string text;
    for (const int code : codes) {
        // Codes outside the range are skipped and do not end the text: 65, 0, 66 gives "AB".
        if (in_range_int(code, 1, highest_code))
            text.push_back(static_cast<char>(code));
    }
    return text;
}

// Gold and experience are saved as decimal text, a digit to a word: 49, 50, 48 is 120.
int number_of(Words digits) {
    return string_to_int(text_of(digits), 0);
}

void read_general_data(Words saved) {
    for (const auto& [first, last] : saved_gen_words)
        std::copy(&saved[first], &saved[last + 1], &gen[first]);
    // Under this rule the two scripts stay as reload_general_data() left them, which
    // old_loadgame() calls first.
    if (!rule(Rule::saves_keep_game_scripts)) {
        gen[gen_word::death_script] = saved[gen_word::death_script];
        gen[gen_word::load_game_script] = saved[gen_word::load_game_script];
    }
}

// Needs current_map to be that of the save. Saved positions are relative to the map's offset, so
// its pixel position is added to walkers and NPCs alike.
void read_walkers(const OldSave& save) {
    const MapOffset offset = load_map_xy_words(current_map);
    const MapPoint origin = pixel_of({offset.x, offset.y});
    for (int walker = 0; walker < walker_count; ++walker) {
        const Words words = walker == leader
                                ? block_of(save.first, first_word::leader, 0, walker_words)
                                : block_of(save.second, second_word::followers, walker - 1, walker_words);
        hero_x[trail_slot(walker)] = words[0] + origin.x;
        hero_y[trail_slot(walker)] = words[1] + origin.y;
        hero_dir[trail_slot(walker)] = static_cast<Direction>(words[2]);
    }
    int position = first_word::npcs;
    DeserNPCL(npc_instances, position, save.first, npc_instance_count, origin.x, origin.y);
}

HeroState read_hero_state(const OldSave& save, int slot) {
    HeroState hero;
    RecordFields stats =
        RecordFields::reader(block_of(save.first, first_word::stats, slot, stats_word::count));
    stats.words(stats_word::current, hero.cur.values);
    stats.words(stats_word::maximum, hero.max.values);
    stats.word(stats_word::level, hero.lev);
    stats.word(stats_word::levels_gained, hero.lev_gain);
    stats.word(stats_word::weapon_picture, hero.wep.picture);
    stats.word(stats_word::weapon_palette, hero.wep.palette);

    // The definition comes first as a basis; an empty slot, 0, has none and keeps the defaults.
    if (const int id_plus_one = save.first[first_word::heroes + slot]; id_plus_one > 0) {
        const HeroDef definition = loadherodata(id_plus_one - 1);
        hero.rename_on_status = definition.rename_on_status;
        hero.in_battle = definition.battle;
        hero.walkabout = definition.walkabout;
        hero.def_wep = definition.default_weapon + 1;
    }
    // Pictures that were saved replace those of the definition, so this must come second.
    // rename_on_status still comes from the definition.
    if (save.second[second_word::pictures_marker] == pictures_are_saved) {
        RecordFields pictures =
            RecordFields::reader(block_of(save.second, second_word::pictures, slot, pictures_word::count));
        pictures.sprite(pictures_word::in_battle, hero.in_battle);
        pictures.word(pictures_word::default_weapon, hero.def_wep);
        pictures.sprite(pictures_word::walkabout, hero.walkabout);
    }
    return hero;
}

void read_party_slot(const OldSave& save, int slot) {
    party_slots[slot] = save.first[first_word::heroes + slot];
    hero_states[slot] = read_hero_state(save, slot);
    hero_names[slot] = text_of(block_of(save.first, first_word::names, slot, name_words));
    hero_lock_bits[slot] = readbit(save.second, second_word::hero_locks, slot);
    read_block(save.first, first_word::battle_menus, slot, battle_menus[slot]);
    read_block(save.first, first_word::level_mp, slot, level_mp[slot]);
    read_block(save.first, first_word::equipment, slot, equipment[slot]);

    // Narrowed to this hero's lists first. Each list is then passed as a table of its own with
    // index 0, because read_block() would space the lists by the array's length and miss the extra
    // word.
    const Words lists = block_of(save.first, first_word::spells, slot, spell_list_count * spell_list_words);
    for (int list = 0; list < spell_list_count; ++list)
        read_block(lists, list * spell_list_words, 0, spell_lists[slot][list]);

    const Words experience = block_of(save.first, first_word::experience, slot, 2 * experience_digits);
    hero_exp[slot] = {.gathered = number_of(experience.first(experience_digits)),
                      .needed = number_of(experience.last(experience_digits))};
}

// Any other form means that no inventory was saved.
void read_inventory(const OldSave& save) {
    const auto form = static_cast<InventoryForm>(save.first[first_word::inventory_form]);
    if (form == InventoryForm::bytes) {
        int position = first_word::inventory_form;
        DeserInventory8Bit(inventory, position, save.first);
    } else if (form == InventoryForm::pairs) {
        // Slots 0 to 99 are in the first record, those from 100 on at word 13680 of the second.
        int position = first_word::inventory_pairs;
        DeserInventory16Bit(inventory, position, save.first, 0, first_later_inventory_slot - 1);
        position = second_word::later_inventory_pairs;
        DeserInventory16Bit(inventory, position, save.second, first_later_inventory_slot, to_last_slot);
    }
}

void read_globals(Words second, int first, int last) {
    for (int id = first; id <= last; ++id) {
        const bool split = id < split_global_count;
        // Global 1030 has its low half at 7538 + 2 * 5 = 7548 and its high half at 7549. For a
        // split global this position is not used.
        const int pair = second_word::later_globals + 2 * (id - split_global_count);
        const int low = second[split ? second_word::global_low_halves + id : pair];
        const int high = second[split ? second_word::global_high_halves + id : pair + 1];
        // A word is signed, so the low half is made unsigned before adding: 40000 is saved as high
        // 0, low -25536, and must not come out negative. For -1 both halves are -1, giving -65536
        // + 65535.
        global_vars[id] = high * (1 << bits_per_word) + static_cast<std::uint16_t>(low);
    }
}

// Which vehicle it is was not saved; the ridden NPC tells that once the map is entered.
VehicleState read_vehicle(Words words) {
    VehicleState ride{.active = words[vehicle_word::active] != 0,
                      .vehicle = decode_vehicle(words),
                      .npc = words[vehicle_word::npc],
                      .old_speed = words[vehicle_word::old_speed]};
    ride.vehicle.name.clear();
    // The order of the list is the order of the bits: mounting is bit 0, ahead is bit 5.
    int bit = 0;
    for (bool* phase : {&ride.mounting, &ride.rising, &ride.falling, &ride.init_dismount,
                        &ride.trigger_cleanup, &ride.ahead})
        *phase = readbit(words, vehicle_word::phase_bits, bit++);
    return ride;
}

} // namespace

OldSave read_old_save(int slot) {
    return {.first = read_words_at(old_save_file, slot_offset(slot), record_words),
            .second = read_second_record(slot)};
}

bool old_save_slot_exists(int slot) {
    return in_range_int(version_of(slot), early_version, final_version);
}

bool old_save_slot_used(int slot) {
    return version_of(slot) == final_version;
}

int old_count_used_save_slots() {
    int count = 0;
    for (int slot = 0; slot < counted_slots; ++slot)
        count += old_save_slot_used(slot) ? 1 : 0;
    return count;
}

void old_loadgame(const OldSave& save) {
    // Saved runs cover part of the general data; this gives the other words the game's own values
    // before the runs are laid over them.
    reload_general_data();
    const Words first = save.first;
    const Words second = save.second;
    current_map = first[first_word::map];
    random_battle_countdown = first[first_word::battle_countdown];
    camera_x = first[first_word::camera_x];
    camera_y = first[first_word::camera_y];
    gold = number_of(first.subspan(first_word::gold, gold_digits));
    read_general_data(first.subspan(first_word::gen));
    read_walkers(save);
    read_block(first, first_word::tags, 0, std::span(tags).first(tag_words));
    for (int slot = 0; slot < party_slot_count; ++slot)
        read_party_slot(save, slot);
    read_inventory(save);
    for (int shop = 0; shop < saved_shop_count; ++shop)
        read_block(second, second_word::stock, shop, shop_stock(shop));
    read_globals(second, 0, global_var_count - 1);
    vehicle_state = read_vehicle(second.subspan(second_word::vehicle, vehicle_word::count));

    if (first[first_word::version] == early_version)
        gen[gen_word::format_version] = final_version;
}

// Globals lie wholly in the second record, so the first is not read. Both ends of the range are
// included and must be valid global ids.
void old_loadglobalvars(int slot, int first, int last) {
    read_globals(read_second_record(slot), first, last);
}

SaveSummary summarize_old_save(const OldSave& save) {
    constexpr int highest_shown_code = 254;
    const Words saved_gen = Words(save.first).subspan(first_word::gen);
    SaveSummary summary{.map = save.first[first_word::map],
                        .play_time = {.days = saved_gen[gen_word::play_days],
                                      .hours = saved_gen[gen_word::play_hours],
                                      .minutes = saved_gen[gen_word::play_minutes],
                                      .seconds = saved_gen[gen_word::play_seconds]},
                        .party = {}};
    for (int slot = 0; slot < party_slot_count; ++slot) {
        const Words name = block_of(save.first, first_word::names, slot, name_words);
        // Cut to hero_name_limit words before codes are dropped, so a skipped code is not made up
        // for by a later one.
        summary.party[slot] = {.id_plus_one = save.first[first_word::heroes + slot],
                               .name = text_of(name.first(hero_name_limit), highest_shown_code),
                               .state = read_hero_state(save, slot)};
    }
    return summary;
}

void old_erase_save_slot(int slot) {
    // Clearing the version word is enough to make the slot neither exist nor count as used; the
    // rest of its words stay in the file.
    constexpr std::array no_version{0};
    // A slot that starts at or past the end of the file already reads as version 0 and is not
    // written, so erasing it does not lengthen the file.
    if (slot >= 0 && file_size(old_save_file) > slot_offset(slot))
        write_words_at(old_save_file, slot_offset(slot), no_version);
}
