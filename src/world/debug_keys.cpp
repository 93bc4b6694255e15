/*
 * Turns function keys into debugging actions, read once per call of handle_debug_keys(). Some keys
 * act at once on the leader, the camera, the tick length or the data arrays, while others flip
 * switches that the rest of the game reads. F1 and F11 have different meanings with and without
 * Ctrl, so those cases are split into two helpers, of which one runs per call. Quick saves, quick
 * loads, the minimap and the teleport tool are held back while a text box shows.
 */
#include "world/debug_keys.h"

#include "foundation/numbers.h"
#include "gamedata/direction.h"
#include "gamedata/general_data.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "menus/saves/save_slots.h"
#include "menus/tools/int_array_editor.h"
#include "menus/tools/minimap.h"
#include "menus/tools/teleport_tool.h"
#include "script/debugger.h"
#include "script/world_actions.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/main_loop.h"
#include "world/map_entry.h"
#include "world/text_box.h"

#include <array>

bool walls_off = false;
bool tag_overlay_on = false;
bool npc_overlay_on = false;

namespace {

void handle_quick_save_keys() {
    if (pressed(Key::f2))
        savegame(quick_save_slot);
    // The load is only requested here, and an unused quick save slot requests nothing, so the
    // running game goes on.
    if (pressed(Key::f3) && save_slot_used(quick_save_slot))
        pending_world_actions.load_slot = quick_save_slot;
}

void follow_next_walker() {
    int& followed = gen[gen_word::camera_target];
    // The camera target is a trail slot, not a walker number, so the next walker is trail_spacing
    // further on. From the last walker, or from any other camera mode, the key goes back to the
    // leader.
    const bool has_next = camera_mode() == CameraMode::follow_hero && followed < trail_slot(walker_count - 1);
    followed = has_next ? followed + trail_spacing : trail_slot(leader);
    set_camera_mode(CameraMode::follow_hero);
}

void snap_leader_to_grid() {
    // The motion must go together with the odd pixels: the rest of a half-walked tile would carry
    // the leader off the grid again.
    set_hero_walker(leader, {.at = pixel_of(leader_tile()), .motion = {}});
}

void pan_camera_by_arrows() {
    // The loop index is stored as the pan direction, so the order of these keys must match the
    // numbering of Direction. Two held arrows give two steps in one call.
    constexpr std::array<Key, direction_count> arrows = {Key::up, Key::right, Key::down, Key::left};
    for (int direction = 0; direction < direction_count; ++direction) {
        if (held(arrows[direction])) {
            gen[gen_word::camera_pan_direction] = direction;
            debug_pan_camera_step();
        }
    }
}

void change_tick_length(int change) {
    constexpr int shortest_tick = 10;
    constexpr int longest_tick = 160;
    // A tick of 10 ms stays at 10 when shortened again, and one of 160 stays at 160. Plus shortens
    // the tick, which speeds the game up.
    tick_ms = clamp_int(tick_ms + change, shortest_tick, longest_tick);
    show_value_line = std::to_string(tick_ms);
}

void handle_keys_with_ctrl() {
    if (pressed(Key::f1) && !textbox_showing && debug_teleport_tool())
        enter_map();
    // The tag overlay has its own use for plus and minus.
    if (!tag_overlay_on && (pressed(Key::keypad_plus) || pressed(Key::equals)))
        change_tick_length(-1);
    if (!tag_overlay_on && (pressed(Key::keypad_minus) || pressed(Key::minus)))
        change_tick_length(+1);
    if (pressed(Key::f11))
        npc_overlay_on = !npc_overlay_on;
}

void handle_keys_without_ctrl() {
    if (pressed(Key::f1) && !textbox_showing)
        run_minimap(hero_x[leader], hero_y[leader]);
    if (pressed(Key::f8))
        debug_edit_int_array(gen, "gen");
    if (pressed(Key::f9))
        debug_edit_int_array(gmap, "gmap");
    if (pressed(Key::f11))
        walls_off = !walls_off;
}

} // namespace

void handle_debug_keys() {
    if (!textbox_showing)
        handle_quick_save_keys();
    if (pressed(Key::f4)) {
        // The tag overlay and the script debugger exclude each other: F4 switches the debugger off
        // whichever way the overlay goes, and F10 below does the reverse.
        tag_overlay_on = !tag_overlay_on;
        debugger_mode = debugger_off;
    }
    if (pressed(Key::f5)) {
        if (held(Key::ctrl))
            snap_leader_to_grid();
        else
            follow_next_walker();
    }
    // A pan already in progress has its direction in the same general data word, which the arrows
    // would overwrite.
    if (held(Key::f6) && camera_mode() != CameraMode::pan)
        pan_camera_by_arrows();
    if (pressed(Key::f7)) {
        constexpr Preference growth = Preference::equipment_bonuses_grow_with_levels;
        set_preference(growth, !preference(growth));
    }
    if (pressed(Key::f10)) {
        // Steps through the debugger modes one at a time and returns to off after the full one.
        debugger_mode = debugger_mode < debugger_full ? debugger_mode + 1 : debugger_off;
        tag_overlay_on = false;
    }
    if (held(Key::ctrl))
        handle_keys_with_ctrl();
    else
        handle_keys_without_ctrl();
}
