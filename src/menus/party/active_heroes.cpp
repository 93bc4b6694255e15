/*
 * Lets a screen move its choice among the filled active slots and draws the heroes in them; the
 * chosen slot stays in the screen's own variable, passed by reference.
 */
#include "menus/party/active_heroes.h"

#include "foundation/numbers.h"
#include "graphics/frame_blit.h"
#include "graphics/input/player_controls.h"
#include "menus/screen_loop.h"
#include "world/party.h"
#include "world/walker_drawing.h"

namespace {

void switch_hero(int& slot, int direction) {
    // One full circle at most: with no other hero the last step comes back to the starting slot,
    // so the loop ends with the slot unchanged.
    for (int step = 0; step < active_party_size; ++step) {
        slot = floor_mod(slot + direction, active_party_size);
        if (slot_has_hero(slot))
            break;
    }
    play_cursor_sound();
}

} // namespace

bool is_active_hero(int slot) {
    return in_range_int(slot, 0, active_party_size - 1) && slot_has_hero(slot);
}

bool switch_hero_keys(int& slot) {
    if (pressed(Control::left))
        switch_hero(slot, -1);
    if (pressed(Control::right))
        switch_hero(slot, 1);
    return pressed(Control::left) || pressed(Control::right);
}

void draw_active_hero(int slot, int x, int y, Pose pose, const ScreenLoop& screen) {
    const int walker = count_party_members(slot) - 1;
    const int walk_counter = pose == Pose::marching ? screen.frames() % walk_frame_count : 0;
    draw_sprite(party_walkabouts[walker], walkabout_frame(Direction::down, walk_counter), x, y,
                screen.page());
}
