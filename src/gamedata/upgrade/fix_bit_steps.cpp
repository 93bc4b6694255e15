#include "gamedata/upgrade/fix_bit_steps.h"

#include "foundation/bit_arrays.h"
#include "foundation/bsave.h"
#include "foundation/command_line.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "gamedata/attacks.h"
#include "gamedata/doors.h"
#include "gamedata/enemies.h"
#include "gamedata/fix_bits.h"
#include "gamedata/general_data.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "gamedata/record_fields.h"
#include "gamedata/record_strings.h"
#include "gamedata/text_boxes.h"
#include "gamedata/upgrade/lump_changes.h"
#include "gamedata/upgrade/progress_screen.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

bool needs_full_upgrade(FixBit bit) {
    return bit == FixBit::text_box_portraits || bit == FixBit::attack_fail_rules ||
           bit == FixBit::enemy_elementals || bit == FixBit::item_elementals || bit == FixBit::damage_mp_bit;
}

bool pending(FixBit bit) {
    return !fixbit_read(bit) && (full_upgrade || !needs_full_upgrade(bit));
}

// Announces a pending correction and marks it as done; the caller then does the work.
bool begin_correction(FixBit bit, std::string_view message) {
    if (!pending(bit))
        return false;
    rpgfix(message);
    fixbit_write(bit, true);
    return true;
}

void correct_records(FixBit bit, std::string_view message, const LumpList& lumps, int last,
                     const std::function<bool(int)>& correct) {
    if (pending(bit))
        change_lumps(lumps, [&] { return begin_correction(bit, message) && for_each_record(last, correct); });
}

// `gen` is saved at the end of the upgrade.
void correct_general_data(FixBit bit, std::string_view message, void (*correct)()) {
    if (begin_correction(bit, message))
        correct();
}

bool clear_ammunition(int attack) {
    std::vector<int> record(record_buffer_words(RecordKind::attack));
    loadnewattackdata(record, attack);
    for (int word = attack_word::item_costs; word <= attack_word::sound; ++word)
        record[word - attack_word::extension] = 0;
    return savenewattackdata(record, attack);
}

// These work on the words, because a hero cannot be saved whole before its elementals are converted.
constexpr int hand_point_words = 4;

std::vector<int> hero_record(int hero) {
    return load_sized_record(game_lump(".dt0"), RecordKind::hero, hero);
}

bool has_no_hand_points(int hero) {
    const std::vector<int> record = hero_record(hero);
    return std::ranges::count(std::span(record).subspan(hero_word::hand_points, hand_point_words), 0) ==
           hand_point_words;
}

bool set_default_hand_points(int hero) {
    constexpr std::array<int, hand_point_words> default_points{24, 0, -20, 0};
    std::vector<int> record = hero_record(hero);
    std::ranges::copy(default_points, &record[hero_word::hand_points]);
    return store_sized_record(game_lump(".dt0"), RecordKind::hero, hero, record);
}

void reset_hand_points() {
    if (!pending(FixBit::hero_hand_points))
        return;
    // One hero with hand points shows that the author has seen the setting.
    const int last = gen[gen_word::last_hero];
    const bool never_set = for_each_record(last, has_no_hand_points);
    correct_records(FixBit::hero_hand_points, "Reset hero hand points...", {game_lump(".dt0")}, last,
                    [&](int hero) { return !never_set || set_default_hand_points(hero); });
}

// Stunning once cancelled the target's action without being asked to.
void make_stun_cancel_action(std::span<int> attack) {
    const auto damage_class = static_cast<DamageClass>(attack[attack_word::damage_class]);
    const bool sets_percentage =
        damage_class == DamageClass::percent_of_maximum || damage_class == DamageClass::percent_of_current;
    const bool lowers = !sets_percentage || attack[attack_word::extra_percent] < 0;
    if (attack[attack_word::target_stat] == status_register::stun &&
        !readbit(attack, attack_word::bits, attack_bit::cure) && lowers)
        setbit(attack, attack_word::more_bits, attack_more_bit::cancels_target_action, true);
}

void replace_damage_mp_bit(std::span<int> attack) {
    if (!readbit(attack, attack_word::bits, attack_bit::mp_instead_of_hp))
        return;
    setbit(attack, attack_word::bits, attack_bit::mp_instead_of_hp, false);
    if (attack[attack_word::target_stat] == static_cast<int>(Stat::hp))
        attack[attack_word::target_stat] = static_cast<int>(Stat::mp);
}

void store_fail_rules(std::span<int> attack) {
    for (int element = 0; element < max_elements; ++element)
        PackFailRule(OldFailRule(attack, element), attack,
                     attack_word::fail_rules + fail_rule_words * element);
}

bool correct_each_attack() {
    const bool stun = begin_correction(FixBit::stun_cancels_action, "Target disabling old stun attacks...");
    const bool mp_bit = begin_correction(FixBit::damage_mp_bit, "Remove obsolete 'Damage MP' bit...");
    const bool fail_rules =
        begin_correction(FixBit::attack_fail_rules, "Initialised attack elemental failure conditions...");
    return for_each_record(gen[gen_word::last_attack], [&](int number) {
        const std::vector<int> stored = loadattackbuffer(number);
        std::vector<int> attack = stored;
        if (stun)
            make_stun_cancel_action(attack);
        if (mp_bit)
            replace_damage_mp_bit(attack);
        if (fail_rules)
            store_fail_rules(attack);
        return attack == stored || saveattackbuffer(attack, number);
    });
}

void correct_attacks() {
    if (pending(FixBit::stun_cancels_action) || pending(FixBit::damage_mp_bit) ||
        pending(FixBit::attack_fail_rules))
        change_lumps({game_lump(".dt6"), working_lump("attack.bin")}, correct_each_attack);
}

// Saving the enemy whole would drop the old elemental bits, which may still be the ones in use.
bool reset_enemy_fade(int enemy) {
    std::vector<int> record = loadenemyraw(enemy, RecordSource::game);
    record[enemy_word::death_fade] = record[enemy_word::death_fade_time] = 0;
    return saveenemyraw(record, enemy, RecordSource::game);
}

// An unused link was once all zeros, which reads as a link from door 0. The first may be meant.
bool disable_blank_door_links(int map) {
    const std::string lump = map_lump_path(map, MapLump::door_links);
    std::optional<DoorLinks> links = LoadDoorLinks(lump);
    if (!links)
        return true;
    bool door_0_is_linked = false;
    for (DoorLink& link : *links) {
        if (link.source != 0 || link.tag1 != 0 || link.tag2 != 0)
            continue;
        if (door_0_is_linked && link.dest == 0 && link.destmap == 0)
            link.source = no_door;
        door_0_is_linked = true;
    }
    return SaveDoorLinks(lump, *links);
}

void seed_event_sounds() {
    for (const int sound :
         {gen_word::spell_learned_sound, gen_word::buy_sound, gen_word::hire_sound, gen_word::sell_sound})
        gen[sound] = gen[gen_word::accept_sound];
    for (const int sound :
         {gen_word::spell_not_learned_sound, gen_word::cannot_buy_sound, gen_word::cannot_sell_sound})
        gen[sound] = gen[gen_word::cancel_sound];
}

// Every map once had 36 definitions, which its scripts may use without the lump holding them.
bool extend_npc_definitions(int map) {
    constexpr std::int64_t old_count = 36;
    const std::string lump = map_lump_path(map, MapLump::npc_definitions);
    const std::int64_t size = getbinsize(RecordKind::npc_definition);
    // Counted from the file's size, as a lump that holds them all need not be read.
    const std::int64_t held = max_int64(file_size(lump) - bsave_header_size, 0) / size;
    if (held >= old_count)
        return true;
    std::string content = read_whole_file(lump).value_or("");
    content.resize(bsave_header_size + held * size);
    content.resize(bsave_header_size + old_count * size);
    return write_whole_file(lump, content);
}

void initialize_heroes() {
    const bool portraits = pending(FixBit::hero_portraits);
    const bool elementals = pending(FixBit::hero_elementals);
    if (!portraits && !elementals)
        return;
    const auto initialize = [&](int number) {
        HeroDef hero = loadherodata(number);
        if (portraits)
            hero.portrait = {.picture = no_picture, .palette = default_palette};
        for (int element = 0; elementals && element < max_elements; ++element)
            hero.elementals[element] = old_elemental_at(hero.other_bits, 0, element);
        return saveherodata(hero, number);
    };
    change_lumps({game_lump(".dt0")}, [&] {
        fixbit_write(FixBit::hero_portraits, true);
        fixbit_write(FixBit::hero_elementals, true);
        rpgfix(fmt::format("Initialize hero {}{}{}", portraits ? "portraits" : "",
                           portraits && elementals ? " and " : "", elementals ? "elemental resists" : ""));
        return for_each_record(gen[gen_word::last_hero], initialize);
    });
}

bool reset_portrait_palette(int box) {
    const std::string lump = game_lump(".say");
    std::vector<int> record = load_sized_record(lump, RecordKind::text_box, box);
    record[text_box_word::portrait_palette] = default_palette;
    return store_sized_record(lump, RecordKind::text_box, box, record);
}

void store_elementals(std::span<int> record, int first_word, float (*from_bits)(std::span<const int>, int)) {
    for (int element = 0; element < max_elements; ++element)
        SetIntPairFloat(record, first_word + 2 * element, from_bits(record, element));
}

bool store_enemy_elementals(int enemy) {
    std::vector<int> record = loadenemyraw(enemy, RecordSource::game);
    store_elementals(record, enemy_word::elementals, enemy_elemental_from_bits);
    return saveenemyraw(record, enemy, RecordSource::game);
}

bool store_item_elementals(int item) {
    std::vector<int> record = loaditemdata(item);
    store_elementals(record, item_word::elementals, item_elemental_from_bits);
    return saveitemdata(record, item);
}

} // namespace

void settle_element_count() {
    int& count = gen[gen_word::element_count];
    if (pending(FixBit::element_count)) {
        fixbit_write(FixBit::element_count, true);
        count = old_element_and_type_count;
    }
    if (count < 1) {
        rpgfix(fmt::format("genNumElements was {}, fixing", count));
        count = 1;
    }
}

void apply_pending_corrections() {
    correct_records(FixBit::attack_ammunition, "Zero new ammunition data...", {working_lump("attack.bin")},
                    gen[gen_word::last_attack], clear_ammunition);
    reset_hand_points();
    correct_attacks();
    correct_general_data(FixBit::default_enemy_fade, "Initializing default enemy fade...",
                         [] { gen[gen_word::enemy_death_fade] = 0; });
    correct_records(FixBit::enemy_fades, "Initializing default enemy fade (per enemy)...",
                    {game_lump(".dt1")}, gen[gen_word::last_enemy], reset_enemy_fade);
    correct_general_data(FixBit::pushable_npc_bug, "Enabling 'Simulate pushable NPC bug' bitset...",
                         [] { set_rule(Rule::pushed_npcs_ignore_npcs, true); });
    correct_general_data(FixBit::last_item, "Store max item number in GEN...",
                         [] { gen[gen_word::last_item] = 254; });
    correct_records(FixBit::blank_door_links, "Disable redundant blank door links...",
                    map_lumps(MapLump::door_links), gen[gen_word::last_map], disable_blank_door_links);
    correct_general_data(FixBit::event_sounds, "Set default soundeffects...", seed_event_sounds);
    correct_records(FixBit::extended_npcs, "Initialize extended NPC data...",
                    map_lumps(MapLump::npc_definitions), gen[gen_word::last_map], extend_npc_definitions);
    initialize_heroes();
    correct_records(FixBit::text_box_portraits, "Initialize text box portrait data...", {game_lump(".say")},
                    gen[gen_word::last_text_box], reset_portrait_palette);
    correct_general_data(FixBit::harm_text, "Initialize damage display time/distance data...", [] {
        gen[gen_word::harm_text_frames] = 7;
        gen[gen_word::harm_text_rise] = 14;
    });
    correct_general_data(FixBit::level_cap, "Set level cap to 99...", [] { gen[gen_word::level_cap] = 99; });
    correct_general_data(FixBit::old_fail_rules, "Enabling 'Simulate old fail vs. element resist bit' bitset",
                         [] { set_rule(Rule::fail_rules_use_absolute_values, true); });
    correct_records(FixBit::enemy_elementals, "Initialising enemy elemental resists...", {game_lump(".dt1")},
                    gen[gen_word::last_enemy], store_enemy_elementals);
    correct_records(FixBit::item_elementals, "Initialising equipment elemental resists...",
                    {game_lump(".itm")}, gen[gen_word::last_item], store_item_elementals);
}
