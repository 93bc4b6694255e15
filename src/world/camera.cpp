/*
 * Moves the camera according to its mode, holds it to the map's edge rule and turns map positions
 * into screen positions. An update runs the step of the mode first and clamps afterwards. The
 * clamp also writes to the general data: meeting a cropped edge ends a pan or takes the speed from
 * a focus axis, so it can decide when a movement is over.
 */
#include "world/camera.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/frame.h"
#include "graphics/pages.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/npc_movement.h"
#include "world/steps.h"

#include <algorithm>
#include <cstdlib>

int camera_x = 0;
int camera_y = 0;

namespace {

constexpr int half_tile = tile_size / 2;
constexpr int debug_pan_pixels = 5;

MapPoint view_size() {
    const Frame* page = page_frame(dpage);
    return page ? MapPoint{page->w, page->h} : MapPoint{screen_width, screen_height};
}

// The walker's position is its top left corner, and the half tile brings its middle to the middle
// of the view. With a view 320 wide and tiles of 20, a walker at 400 puts the camera at 400 - (160
// - 10) = 250.
void center_on_walker(int x, int y) {
    const MapPoint view = view_size();
    camera_x = wrapping_sub(x, view.x / 2 - half_tile);
    camera_y = wrapping_sub(y, view.y / 2 - half_tile);
}

void pan() {
    int& ticks = gen[gen_word::camera_pan_ticks];
    if (ticks > 0) {
        step_in_direction(camera_x, camera_y, static_cast<Direction>(gen[gen_word::camera_pan_direction]),
                          gen[gen_word::camera_pan_step]);
        --ticks;
    }
    // Tested after the step, so the last tick both moves the camera and ends the pan. A pan
    // without ticks ends unmoved.
    if (ticks < 1)
        set_camera_mode(CameraMode::stay);
}

// An axis that has arrived has no speed left.
void focus_axis(int& position, int target, int& speed) {
    // A negative speed counts as 0, which leaves the axis where it is and lets the focus end.
    speed = std::max(speed, 0);
    const std::int64_t distance = std::int64_t{target} - position;
    // The last stretch is a jump, so the target is never overshot: from 95 to 100 at speed 8 the
    // position becomes 100.
    if (std::abs(distance) <= speed) {
        position = target;
        speed = 0;
    } else {
        position += sign_of(distance) * speed;
    }
}

void clamp_camera() {
    const MapPoint position = clamp_camera_to_map({camera_x, camera_y});
    camera_x = position.x;
    camera_y = position.y;
}

void focus() {
    int& x_speed = gen[gen_word::camera_focus_x_speed];
    int& y_speed = gen[gen_word::camera_focus_y_speed];
    focus_axis(camera_x, gen[gen_word::camera_focus_x], x_speed);
    focus_axis(camera_y, gen[gen_word::camera_focus_y], y_speed);
    // This must come before the test below, since an edge met here sets that axis's speed to 0 and
    // may finish the focus in the same tick.
    clamp_camera();
    if (x_speed == 0 && y_speed == 0)
        set_camera_mode(CameraMode::stay);
}

MapPoint crop_camera(MapPoint wanted) {
    const MapPoint position{clamp_int(wanted.x, 0, map_wide * tile_size - screen_width),
                            clamp_int(wanted.y, 0, map_high * tile_size - screen_height)};
    // The mode is changed for whatever position was passed in, so even a caller that only asks
    // about a position can end a running pan.
    if (camera_mode() == CameraMode::pan && position != wanted)
        set_camera_mode(CameraMode::stay);
    if (camera_mode() == CameraMode::focus && position.x != wanted.x)
        gen[gen_word::camera_focus_x_speed] = 0;
    if (camera_mode() == CameraMode::focus && position.y != wanted.y)
        gen[gen_word::camera_focus_y_speed] = 0;
    return position;
}

// It is the middle of the screen that stays on the map.
int wrap_camera_axis(int position, int screen_size, int tiles) {
    // The result may be negative. On a map 1000 pixels wide with a screen of 320, position 900
    // becomes (900 + 160) mod 1000 - 160 = -100.
    return floor_mod(std::int64_t{position} + screen_size / 2, tiles * tile_size) - screen_size / 2;
}

} // namespace

void update_camera() {
    const int target = gen[gen_word::camera_target];
    switch (camera_mode()) {
    case CameraMode::follow_hero:
        // A target that is out of range leaves the camera where it stands.
        if (valid_index(hero_x, target))
            center_on_walker(hero_x[target], hero_y[target]);
        break;
    case CameraMode::follow_npc:
        if (valid_index(npc_slots(), target))
            center_on_walker(npc_instances[target].x, npc_instances[target].y);
        break;
    case CameraMode::pan:
        pan();
        break;
    case CameraMode::focus:
        focus();
        break;
    default:
        break;
    }
    clamp_camera();
}

MapPoint clamp_camera_to_map(MapPoint position) {
    switch (map_edge_mode(gmap)) {
    case EdgeMode::crop:
        return crop_camera(position);
    case EdgeMode::wrap:
        return {wrap_camera_axis(position.x, screen_width, map_wide),
                wrap_camera_axis(position.y, screen_height, map_high)};
    default:
        return position;
    }
}

// The step is taken at once, so that two arrows held together move the camera both ways.
void debug_pan_camera_step() {
    // The single tick is used up by pan(), which then sets the mode to stay, so a follow mode that
    // was active does not resume.
    set_camera_mode(CameraMode::pan);
    gen[gen_word::camera_pan_ticks] = 1;
    gen[gen_word::camera_pan_step] = debug_pan_pixels;
    pan();
    clamp_camera();
}

MapPoint map_to_screen_pos(MapPoint position) {
    const MapPoint offset{wrapping_sub(position.x, camera_x), wrapping_sub(position.y, camera_y)};
    if (!map_wraps())
        return offset;
    const MapPoint view = view_size();
    return {wrap_screen_offset(offset.x, view.x, map_wide * tile_size),
            wrap_screen_offset(offset.y, view.y, map_high * tile_size)};
}

int wrap_screen_offset(int offset, int page_size, int map_size) {
    // The centres of the two copies that lie on either side of the page's near edge.
    int before = offset % map_size + half_tile;
    if (before >= 0)
        before -= map_size;
    const int after = before + map_size;
    // Compares how far each centre lies beyond its own page edge and takes the nearer. With a page
    // of 320, a map of 400 and a half tile of 10, offset 390 gives centres 0 and 400; 80 is not
    // less than 0, so the result is -10.
    return (after - page_size < -before ? after : before) - half_tile;
}
