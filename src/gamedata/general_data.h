// The game's general data: the words of its ".gen" lump, with its limits, settings and switches.
// Games, saves and scripts all write these words, so none can be trusted as an index or a count.
#pragma once

#include <array>

constexpr int gen_size = 361;
extern std::array<int, gen_size> gen;

// A "last" word holds the highest record number in use. Songs, sounds and backdrops are stored plus one,
// so that 0 means none; so does 0 for a script or a cap.
namespace gen_word {

constexpr int last_map = 0;
constexpr int title_backdrop = 1; // not plus one
constexpr int title_song = 2;
constexpr int victory_song = 3;

constexpr int password_form = 5;
constexpr int pw3_key = 6;
constexpr int pw3_text = 7; // to 15

constexpr int last_hero_picture = 26;
constexpr int last_small_enemy_picture = 27;
constexpr int last_medium_enemy_picture = 28;
constexpr int last_large_enemy_picture = 29;
constexpr int last_walkabout_picture = 30;
constexpr int last_weapon_picture = 31;
constexpr int last_attack_picture = 32;
constexpr int last_tileset = 33;
constexpr int last_attack = 34;
constexpr int last_hero = 35;
constexpr int last_enemy = 36;
constexpr int last_formation = 37;
constexpr int last_palette16 = 38;
constexpr int last_text_box = 39;

constexpr int new_game_script = 41;
constexpr int death_script = 42;
constexpr int suspend_bits = 44; // Suspend

// Each camera mode gives the four arguments its own meanings.
constexpr int camera_mode = 45;
constexpr int camera_arguments = 46; // to 49
constexpr int camera_target = 46;    // a trail slot or an NPC slot
constexpr int camera_pan_direction = 46;
constexpr int camera_pan_ticks = 47;
constexpr int camera_pan_step = 48;
constexpr int camera_focus_x = 46;
constexpr int camera_focus_y = 47;
constexpr int camera_focus_x_speed = 48;
constexpr int camera_focus_y_speed = 49;

constexpr int script_backdrop = 50;
constexpr int play_days = 51;
constexpr int play_hours = 52;
constexpr int play_minutes = 53;
constexpr int play_seconds = 54;
constexpr int last_vehicle = 55;
constexpr int last_tag_name = 56;
constexpr int load_game_script = 57;
constexpr int text_box_backdrop = 58;
constexpr int enemy_death_fade = 59;
constexpr int joystick_enabled = 60;
constexpr int poison_character = 61;
constexpr int stun_character = 62;
constexpr int damage_cap = 63;
constexpr int mute_character = 64;
constexpr int stat_caps = 65; // to 76, one for each stat
constexpr int last_sound = 77;
constexpr int master_palette = 78;
constexpr int last_master_palette = 79;
constexpr int last_menu = 80;
constexpr int last_menu_item = 81;
constexpr int last_item = 82;
constexpr int last_box_border_picture = 83;
constexpr int last_portrait_picture = 84;
constexpr int inventory_size = 85;     // the last slot, or 0 for all of them
constexpr int script_error_level = 86; // plus one
constexpr int level_cap = 87;
constexpr int elemental_merge_method = 88;
constexpr int element_count = 89; // read it through element_count()

constexpr int password_hash = 92;
constexpr int pw2_key = 93;
constexpr int pw2_last_bit = 94;
constexpr int format_version = 95;
constexpr int starting_money = 96;
constexpr int last_shop = 97;
constexpr int first_password_key = 98;
constexpr int first_password_length = 99;
constexpr int backdrop_count = 100;
constexpr int preference_bits = 101; // Preference
constexpr int start_x = 102;         // in tiles
constexpr int start_y = 103;
constexpr int start_map = 104;

constexpr int enemy_death_sound = 171;
constexpr int last_song = 172;
constexpr int accept_sound = 173;
constexpr int cancel_sound = 174;
constexpr int cursor_sound = 175;
constexpr int text_line_sound = 176;
constexpr int rule_bits = 177; // Rule
constexpr int spell_learned_sound = 179;
constexpr int spell_not_learned_sound = 180;
constexpr int buy_sound = 181;
constexpr int hire_sound = 182;
constexpr int sell_sound = 183;
constexpr int cannot_buy_sound = 184;
constexpr int cannot_sell_sound = 185;
constexpr int harm_text_frames = 186;
constexpr int harm_text_rise = 187; // in pixels

constexpr int pw2_bits = 199; // to pw2_end
constexpr int pw2_bit_numbers = 200;
constexpr int pw2_end = 359;

} // namespace gen_word

constexpr int current_format_version = 16;
constexpr int max_elements = 64;

// The game's number of elements, held within 0..max_elements.
int element_count();

// The parts of the world that scripts can switch off. They travel with a saved game.
enum class Suspend {
    npcs,
    player,
    obstruction,
    hero_walls,
    npc_walls,
    caterpillar,
    random_enemies,
    box_advance,
    overlay,
    ambient_music,
};
constexpr int suspend_bit_count = 10;

bool suspended(Suspend what);
void set_suspended(Suspend what, bool on);

// The author's choices.
enum class Preference {
    pause_battle_in_submenus, // a spell list or the item menu
    caterpillar_party,
    no_hp_refill_on_level_up,
    no_mp_refill_on_level_up,
    inns_skip_dead_heroes,
    team_menu_instead_of_order,
    hide_ready_meters,
    hide_hp_bars,
    no_debug_keys,
    equipment_bonuses_grow_with_levels,
    allow_double_triggered_scripts,
    skip_title_screen,
    skip_load_menu,
    pause_battle_in_all_menus,
    no_hero_pointer,
};

bool preference(Preference which);
void set_preference(Preference which, bool on);

// The author's later choices, several of which keep an older behaviour alive.
enum class Rule {
    pushed_npcs_ignore_npcs,
    no_running_by_cancel_key,
    saves_keep_game_scripts, // loading leaves the death and load-game scripts as the game has them
    dead_heroes_share_experience,
    locked_heroes_cannot_be_reordered,
    attacks_wait_for_captions,
    ready_meters_start_empty,
    no_hero_menu_during_attacks,
    no_keypad_pairing,
    fail_rules_use_absolute_values,
    immunity_deals_no_damage,
};

bool rule(Rule which);
void set_rule(Rule which, bool on);

// A saved game can hold other values; those leave the camera where it is.
enum class CameraMode { stay = -1, follow_hero, follow_npc, pan, focus };

CameraMode camera_mode();
void set_camera_mode(CameraMode mode);
