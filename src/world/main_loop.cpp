/*
 * Runs the map tick by tick: reads the input, ticks the menus, moves the world on unless the top
 * menu holds it, then draws and shows a page. The input is read first because the menus, the
 * on-key trigger and the walking of the same tick depend on it. Two shared values carry decisions
 * onward: party_dead is settled at the end of tick_world and then ends the loop if still set, and
 * fade_in_pending counts shown pages down to the fade.
 */
#include "world/main_loop.h"

#include "gamedata/general_data.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/pages.h"
#include "graphics/widgets/fades.h"
#include "graphics/widgets/list_keys.h"
#include "script/debugger.h"
#include "script/instances.h"
#include "script/runner.h"
#include "script/timers.h"
#include "script/world_actions.h"
#include "world/current_map.h"
#include "world/debug_keys.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/map_drawing.h"
#include "world/menu_actions.h"
#include "world/menu_sounds.h"
#include "world/menu_stack.h"
#include "world/npc_activation.h"
#include "world/npc_movement.h"
#include "world/play_time.h"
#include "world/random_battles.h"
#include "world/text_box.h"
#include "world/vehicles.h"

#include <utility>

int fade_in_pending = 0;
bool party_dead = false;
std::string show_value_line;
MouseReading mouse_state;
bool mouse_clicks_trigger = false;

namespace {

void read_input() {
    pollkeys();
    mouse_state = mouse_read();
    tick_play_time();
    read_player_controls();
}

void tick_menus() {
    refresh_menu_item_visibility();
    refresh_menu_cursors();
    tick_menu_keys();
}

bool any_input_held() {
    for (const Control control :
         {Control::up, Control::down, Control::left, Control::right, Control::use, Control::menu})
        if (held(control))
            return true;
    for (int code = 1; code < scancode_count; ++code)
        if (keystate(code) != 0)
            return true;
    return mouse_clicks_trigger && mouse_state.buttons != 0;
}

void tick_scripts() {
    // Comes before run_scripts_tick, so a script started by a key can already run in the same
    // tick. A key kept down counts on each tick, not just when it is struck.
    if (gmap[gmap_word::on_key_script] != 0)
        run_onkey_trigger(gmap[gmap_word::on_key_script]);
    if (debugger_mode >= debugger_full)
        debugger_step_hook(DebuggerStep::tick);
    run_scripts_tick();
    tick_script_timers(TimerMode::map);
}

bool player_may_act() {
    return !textbox_showing && fade_in_pending == 0 && !suspended(Suspend::player) && leader_is_still();
}

void open_main_menu() {
    add_menu(main_menu);
    menu_sound(gen[gen_word::accept_sound]);
}

void walk_or_use_npc() {
    // The first match wins: with up and right both held the leader steps up. The use key reaches
    // an NPC only while no direction is held.
    if (held(Control::up))
        start_leader_step(Direction::up);
    else if (held(Control::down))
        start_leader_step(Direction::down);
    else if (held(Control::left))
        start_leader_step(Direction::left);
    else if (held(Control::right))
        start_leader_step(Direction::right);
    else if (pressed(Control::use) && !vehicle_state.active)
        activate_npc(NpcUse::use_key, npc_ahead_of_leader());
}

void obey_player() {
    if (pressed(Control::menu) && player_may_act() && !vehicle_state.active && main_menu_allowed())
        open_main_menu();
    if (player_may_act() && !vehicle_in_transition() && top_menu_allows_walking())
        walk_or_use_npc();
    // Stays after the walking step, which player_may_act bars while a box is showing. If the box
    // were closed first, the same key press could also activate the NPC ahead.
    if (pressed(Control::use) && textbox_waiting && !suspended(Suspend::box_advance))
        finish_textbox();
}

void drive_vehicle() {
    const VehicleAction action = update_vehicle();
    switch (action.kind) {
    case VehicleAction::Kind::none:
        break;
    case VehicleAction::Kind::main_menu:
        open_main_menu();
        break;
    case VehicleAction::Kind::text_box:
        start_textbox(action.number);
        break;
    case VehicleAction::Kind::script:
        start_trigger(action.number, "vehicle");
        break;
    }
}

void move_choice_cursor() {
    constexpr int last_answer = 1;
    int top = 0;
    menu_sound_on_keys();
    list_cursor_keys(textbox_state.choice_cursor, top, 0, last_answer, last_answer);
}

// A death script takes the party's fate into its own hands.
void mourn_party() {
    constexpr int full_red = 255;
    dismiss_textbox();
    const int script = gen[gen_word::death_script];
    // Without a script the screen fades to red and party_dead stays set, which ends run_main_loop.
    // It stays set too when the script fails to start. A script that starts clears it, and the
    // loop goes on.
    if (script <= 0) {
        screen_fadeout(full_red, 0, 0);
    } else if (start_trigger(script, "death")) {
        party_dead = false;
        fade_in_pending = 2;
    }
}

// Games depend on the order of these steps.
void tick_world() {
    tick_scripts();
    obey_player();
    if (vehicle_state.active)
        drive_vehicle();
    if (textbox_awaits_choice())
        move_choice_cursor();
    main_move_heroes();
    tick_npcs();
    if (!preference(Preference::no_debug_keys))
        handle_debug_keys();
    // The request is taken out before the load begins, so it is carried out once.
    if (const auto slot = std::exchange(pending_world_actions.load_slot, std::nullopt))
        load_during_play(*slot);
    start_random_battle_if_due();
    if (party_dead)
        mourn_party();
}

} // namespace

void run_main_loop() {
    for (;;) {
        setwait(tick_ms);
        read_input();
        tick_menus();
        // A menu that stops gameplay holds back the whole world tick, scripts and NPCs included,
        // while frames are still drawn.
        if (top_menu_allows_gameplay())
            tick_world();
        main_draw_frame();
        // Leaves before flip_pages, so the frame just drawn is not shown by this loop.
        if (party_dead || quit_request != QuitRequest::none || reset_request)
            return;

        flip_pages();
        if (count_down_to_fade_in())
            pollkeys(); // Keys struck during the fade do not count.
        dowait();
    }
}

bool count_down_to_fade_in() {
    // With 2 pending, the first call counts down to 1 and gives false, and the second reaches 0
    // and fades in. At 0 the first test already returns, so the count does not sink below zero.
    if (fade_in_pending <= 0 || --fade_in_pending > 0)
        return false;
    screen_fadein();
    return true;
}

void run_onkey_trigger(int script) {
    if (any_input_held() && !script_waits_for_key())
        start_trigger(script, "on-key");
}
