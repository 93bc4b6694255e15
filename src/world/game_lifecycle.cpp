/*
 * Runs a game in rounds: prepare a clean state, let the player choose a new game or a save, play
 * until the main loop ends, then clear everything and decide whether to begin again. play_game()
 * owns that loop, and load_during_play() swaps in a saved game without leaving the main loop. Both
 * resume a save through resume_saved_game() and clear the old game through reset_game_state(). The
 * two request flags carry the reason for an ending from the main loop into the next decisions, so
 * the points where they are cleared matter.
 */
#include "world/game_lifecycle.h"

#include "battle/battle_loop.h"
#include "foundation/bsave.h"
#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/audio/audio.h"
#include "graphics/input/joystick.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/slices/game_slices.h"
#include "graphics/widgets/fades.h"
#include "menus/saves/save_slots.h"
#include "menus/saves/slot_picker.h"
#include "script/debugger.h"
#include "script/instances.h"
#include "script/plot_strings.h"
#include "script/timers.h"
#include "script/world_actions.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/current_song.h"
#include "world/debug_keys.h"
#include "world/game_opening.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/main_loop.h"
#include "world/map_entry.h"
#include "world/map_state_files.h"
#include "world/menu_stack.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/random_battles.h"
#include "world/shop_stock.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/title_screen.h"
#include "world/vehicles.h"
#include "world/walker_drawing.h"
#include "world/working_files.h"

int gold = 0;
QuitRequest quit_request = QuitRequest::none;
bool reset_request = false;

namespace {

// Sets what must hold before the title screen or load menu appears, whichever way the game then
// starts. The quit request is cleared here and no earlier, since nothing_to_return_to() reads it
// at the end of the previous round.
void prepare_clean_game() {
    load_game_colors();
    reset_plotstring_colors();
    reset_party_walkers();
    current_map = gen[gen_word::start_map];
    // No map counts as loaded yet, so the start map cannot be mistaken for one whose state is
    // already in memory.
    last_map.reset();
    keep_vehicle = false;
    map_name_ticks = 0;
    current_map_name.clear();

    last_battle_result = 0;
    last_formation = -1;
    song_before_battle = no_song;
    restart_random_battle_countdown();
    mouse_clicks_trigger = false;
    party_dead = false;
    quit_request = QuitRequest::none;
    debugger_mode = debugger_off;

    copy_enemy_formation_temps();
    pending_world_actions = {};
    clear_textbox_state();
    build_tag_tables();
}

// A save slot, picked_no_slot for a new game, or picked_exit.
int choose_how_to_start() {
    // A reset skips both the title screen and the load menu, and so falls through to
    // picked_no_slot, a new game.
    const bool ask_for_slot = !reset_request && !preference(Preference::skip_load_menu);
    if (!reset_request && !preference(Preference::skip_title_screen)) {
        if (!show_title_screen())
            return picked_exit;
        return ask_for_slot ? pick_save_slot(PickerMode::load) : picked_no_slot;
    }
    read_joystick_settings();
    if (!ask_for_slot)
        return picked_no_slot;
    play_title_song();
    return pick_save_slot(PickerMode::load_at_start);
}

void start_new_game() {
    constexpr int first_hero = 0;
    page_fill(vpage);
    page_fill(dpage);
    last_save_slot = 0;
    // Heroes are passed as number plus one, so hero 0 goes in as 1.
    add_hero_to_slot(first_hero + 1, 0);
    if (gen[gen_word::new_game_script] > 0)
        start_trigger(gen[gen_word::new_game_script], "newgame");
    enter_map();
}

// The author may have changed the map since the game was saved.
void check_saved_vehicle() {
    if (!vehicle_state.active)
        return;
    const int slot = vehicle_state.npc;
    // The saved slot number may lie outside the NPC table, in which case an empty instance stands
    // in and the table is not read.
    const NPCInst npc = valid_index(npc_slots(), slot) ? npc_instances[slot] : NPCInst{};
    if (const NPCType* type = shown_npc_type(npc)) {
        // The NPC's type may have been given another vehicle since the save, so the number is
        // taken afresh from the type, which stores it plus one.
        vehicle_state.id = type->vehicle_plus_one - 1;
        return;
    }
    debug("Vehicle NPC ref {} in save state {}", wrapping_sub(slot, 1),
          npc.id == 0 ? "does not exist in game anymore" : "is now disabled by tags");
    // Without an NPC to return to, the ride cannot go on.
    vehicle_stop_and_land();
}

std::optional<SavedGame> read_slot_or_log(int slot) {
    std::optional<SavedGame> saved = read_saved_game(slot);
    if (!saved)
        debug("Save slot {} cannot be loaded", slot);
    return saved;
}

void resume_saved_game(const SavedGame& saved) {
    const int slot = saved.slot;
    loadgame(saved);
    reset_plotstring_colors();
    // The script receives the save slot as its argument, with -1 for the quick save slot.
    if (gen[gen_word::load_game_script] > 0)
        start_trigger(gen[gen_word::load_game_script], "loadgame", {slot == quick_save_slot ? -1 : slot});
    // Must be set before the map entry, so that a party saved on a vehicle is still riding
    // afterwards. check_saved_vehicle() then ends the ride if the vehicle's NPC is gone or hidden.
    keep_vehicle = true;
    enter_map(MapEntry::after_load);
    check_saved_vehicle();
}

// The step triggers of the starting tile fire before the first tick.
void take_first_step() {
    set_hero_tags();
    fade_in_pending = 1;
    // Together with main_move_heroes() below, this makes standing on the starting tile count as a
    // step, although nobody has walked.
    forced_step = true;
    tag_overlay_on = false;
    npc_overlay_on = false;
    walls_off = false;
    main_move_heroes();
    pollkeys();
}

// Without a title screen, only a load menu with something in it is worth coming back to.
bool nothing_to_return_to() {
    // A reset must go round again to start its new game, and a title screen is always a place to
    // return to, so neither case ends play_game().
    if (reset_request || !preference(Preference::skip_title_screen))
        return false;
    // Leaving follows from any one of three things: the load menu is skipped too, the player has
    // just cancelled it, or there is no save to show in it.
    return preference(Preference::skip_load_menu) || quit_request == QuitRequest::load_menu_cancelled ||
           count_used_save_slots() == 0;
}

void clear_world() {
    current_map = 0;
    last_map.reset();
    hero_x[leader] = hero_y[leader] = hero_z[leader] = 0;
    hero_dir[leader] = {};
    camera_x = camera_y = 0;
    random_battle_countdown = 0;
    clear_npc_instances();
    for (NPCType& type : npc_types)
        type.sprite = {};
    free_party_walkabouts();
    reset_vehicle_state(vehicle_state);
    delete_all_map_states();
}

void clear_progress() {
    gold = 0;
    clear_tags();
    clear_party();
    CleanInventory(inventory);
    clear_shop_stock();
}

void clear_scripts() {
    // Scripts end before the timers, variables and strings that they may use are wiped.
    abort_all_scripts();
    clear_script_timers();
    global_vars.fill(0);
    plotstrings.fill({});
    pending_world_actions = {};
    show_value_line.clear();
}

} // namespace

void play_game() {
    for (;;) {
        prepare_clean_game();
        const int slot = choose_how_to_start();
        // Cleared only after choose_how_to_start() has read it; left set, it would also skip the
        // menus of the round after this one.
        reset_request = false;
        stop_current_song();
        screen_fadeout();
        if (slot == picked_exit)
            return;
        // A save that cannot be read starts the round over, back at the title screen or load menu,
        // without entering a map.
        if (slot == picked_no_slot)
            start_new_game();
        else if (const std::optional<SavedGame> saved = read_slot_or_log(slot))
            resume_saved_game(*saved);
        else
            continue;

        take_first_step();
        run_main_loop();
        // Clears the finished game even when play_game() is about to return, so no progress
        // outlasts it.
        reset_game_state();
        sound_freeall();
        if (nothing_to_return_to())
            return;
    }
}

void load_during_play(int slot) {
    // The save is read in full before anything is cleared, because after reset_game_state() there
    // would be no game left to go on with.
    const std::optional<SavedGame> saved = read_slot_or_log(slot);
    if (!saved)
        return;
    // Only the way past the title screen would switch the joystick on again.
    const int joystick_enabled = gen[gen_word::joystick_enabled];
    reset_game_state();
    gen[gen_word::joystick_enabled] = joystick_enabled;
    copy_enemy_formation_temps();
    reset_party_walkers();
    stop_current_song();
    sound_freeall();
    screen_fadeout();
    fade_in_pending = 1;
    forced_step = true;
    party_dead = false; // A death in this very tick belongs to the game that is given up.
    resume_saved_game(*saved);
}

void reload_general_data() {
    bsave_format_load(game_lump(".gen"), gen, "General data is missing from " + game_file);
}

void reset_game_state() {
    reload_general_data();
    // The general data is fresh by now, so anything the clearing looks up there has its starting
    // value. The slice tree goes only after the text box and menus are closed.
    clear_game_state();
    DestroyGameSlices();
    SetupGameSlices();
}

void clear_game_state() {
    // With the text box gone first, no closing menu can set off its effects.
    clear_textbox_state();
    close_all_menus();
    clear_world();
    clear_progress();
    // Comes last, so that a script or pending action set off by the earlier steps is dropped as
    // well.
    clear_scripts();
}
