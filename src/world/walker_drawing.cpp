/*
 * Draws the heroes and NPCs of the map onto dpage, and numbers over the NPCs for debugging. Map
 * positions are first turned into ground positions on the screen, and a walker's height is then
 * taken off, so a flyer appears above its spot while its shadow stays on the ground. The hero
 * sprites have to be loaded beforehand and again after the active party changes. What the current
 * vehicle shows decides whether the party, the leader alone or nobody is drawn.
 */
#include "world/walker_drawing.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/error_screen.h"
#include "graphics/frame_blit.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/tags.h"
#include "world/vehicles.h"

#include <fmt/core.h>

#include <numeric>
#include <utility>

std::array<SpritePair, walker_count> party_walkabouts;

namespace {

constexpr int frames_per_direction = 2;

// Where a walker that stands on the ground is drawn.
MapPoint ground_on_screen(MapPoint position) {
    const MapPoint screen = map_to_screen_pos(position);
    return {screen.x, wrapping_add(screen.y, gmap[gmap_word::foot_offset])};
}

// False when the walker has no sprite.
bool draw_hero(int walker) {
    if (!party_walkabouts[walker].sprite)
        return false;
    // Sprites and walk frames go by the walker's place in the party, but direction and height by
    // its slot in the trail. Mixing up the two indices would draw a follower with another's data.
    const int slot = trail_slot(walker);
    const MapPoint at = ground_on_screen(hero_walker(walker).at);
    draw_sprite(party_walkabouts[walker], walkabout_frame(hero_dir[slot], hero_walkframe[walker]), at.x,
                wrapping_sub(at.y, hero_z[slot]), dpage);
    return true;
}

void draw_caterpillar() {
    std::vector<int> y(count_active_heroes());
    // The height is left out, so a flying hero is sorted by the ground below.
    for (int walker = 0; walker < size_of(y); ++walker)
        y[walker] = hero_y[trail_slot(walker)];
    for (const int walker : walker_drawing_order(y)) {
        if (!draw_hero(walker)) {
            show_error_screen(fmt::format("cathero: hero sprite {} is missing!", walker));
            return;
        }
    }
}

// Two crossed rectangles make an oval.
void draw_shadow(MapPoint at) {
    const int color = ui_colors[ui_color::shadow];
    // The first is 8 by 5 and the second 10 by 3, one pixel further left and lower, which leaves
    // out the corners of a 10 by 5 area.
    page_rectangle(wrapping_add(at.x, 6), wrapping_add(at.y, 13), 8, 5, color, dpage);
    page_rectangle(wrapping_add(at.x, 5), wrapping_add(at.y, 14), 10, 3, color, dpage);
}

// Three characters, set close, are all that fit on a tile.
void print_on_tile(int number, std::string_view sign, MapPoint at, int color) {
    constexpr int max_length = 3;
    constexpr int spacing = 7;
    text_setcolors(ui_colors[color], 0);
    // The sign counts towards the limit, so -123 appears as -12.
    for (const char character : fmt::format("{}{}", sign, number).substr(0, max_length)) {
        text_print({&character, 1}, at.x, at.y, dpage);
        at.x = wrapping_add(at.x, spacing);
    }
}

} // namespace

void reload_party_walkabouts() {
    // Freeing first leaves the places beyond the active heroes empty when the party has become
    // smaller.
    free_party_walkabouts();
    for (int walker = 0; walker < count_active_heroes(); ++walker) {
        const SpriteChoice choice = hero_states[nth_active_party_slot(walker)].walkabout;
        load_sprite_pair(party_walkabouts[walker], sprite_type::walkabout, choice.picture, choice.palette);
    }
    set_hero_tags();
}

void free_party_walkabouts() {
    party_walkabouts.fill({});
}

int walkabout_frame(Direction direction, int walk_counter) {
    // The first half of the walk cycle gives 0 and the second half 1. Direction 2 in the second
    // half is therefore frame 2 * 2 + 1 = 5. The modulo also brings negative or too large values
    // into range.
    const int stride = floor_mod(walk_counter, walk_frame_count) * frames_per_direction / walk_frame_count;
    return floor_mod(static_cast<int>(direction), direction_count) * frames_per_direction + stride;
}

// Gives the indices from the smallest y to the largest, so walkers further down the map are drawn
// later and cover those behind. For 30, 10, 20 the order is 1, 2, 0. Swapping can turn equals
// round: 20, 20, 10 gives 2, 1, 0, where a stable sort would give 2, 0, 1.
std::vector<int> walker_drawing_order(std::span<const int> y) {
    std::vector<int> order(y.size());
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t place = 0; place < order.size(); ++place) {
        for (std::size_t later = place + 1; later < order.size(); ++later) {
            if (y[order[later]] < y[order[place]])
                std::swap(order[place], order[later]);
        }
    }
    return order;
}

void cathero() {
    const VehicleData& vehicle = vehicle_state.vehicle;
    // A vehicle that shows nobody hides the party only while the ride is settled; during mounting
    // and landing the heroes are still drawn.
    if (vehicle_state.active && !vehicle_in_transition() && !vehicle.show_leader && !vehicle.show_party)
        return;
    // If a vehicle is set to show both, the leader alone is drawn.
    if (preference(Preference::caterpillar_party) && !(vehicle_state.active && vehicle.show_leader))
        draw_caterpillar();
    else if (!draw_hero(leader))
        show_error_screen("cathero: hero sprite missing!");
}

void draw_npc_walkabouts() {
    for (int slot = 0; slot < npc_instance_count; ++slot) {
        const NPCInst& npc = npc_instances[slot];
        const NPCType* type = shown_npc_type(npc);
        if (!type)
            continue;
        const MapPoint at = ground_on_screen({npc.x, npc.y});
        // The ridden NPC has no height of its own and takes the leader's, so vehicle and rider
        // rise together.
        const int height = riding_npc(slot) ? hero_z[leader] : 0;
        // The shadow comes before the sprite, which may then cover it.
        if (height > 0 && !vehicle_state.vehicle.no_shadow)
            draw_shadow(at);
        draw_sprite(type->sprite, walkabout_frame(npc.dir, npc.frame), at.x, wrapping_sub(at.y, height),
                    dpage);
    }
}

void draw_npc_debug_info() {
    constexpr int definition_row = 4;
    constexpr int instance_row = 12;
    for (int slot = 0; slot < npc_instance_count; ++slot) {
        const NPCInst& npc = npc_instances[slot];
        if (npc.id == 0)
            continue;
        const MapPoint at = ground_on_screen({npc.x, npc.y});
        // An id is the NPC's type plus one, and a negative id is marked with a minus: 5 prints 4,
        // and -5 prints -4. The row below gives the instance slot, counted from 1.
        print_on_tile(wrapping_sub(wrapping_abs(npc.id), 1), npc.id < 0 ? "-" : "",
                      {at.x, wrapping_add(at.y, definition_row)}, ui_color::text);
        print_on_tile(slot + 1, "", {at.x, wrapping_add(at.y, instance_row)}, ui_color::description);
    }
}
