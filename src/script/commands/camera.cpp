// Commands that steer the camera.

#include "world/camera.h"

#include "graphics/pages.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "script/npc_references.h"

namespace {

// What camera_target holds goes with the mode: a trail slot here, an NPC's slot in
// camerafollowsnpc.
void camerafollowshero(int walker) {
    set_camera_mode(CameraMode::follow_hero);
    gen[gen_word::camera_target] = trail_slot(nearest_walker(walker));
}

void camerafollowsnpc(int reference) {
    // The reference is resolved before anything is set, so one that yields no slot leaves the
    // camera's mode and target alone.
    if (const std::optional<int> slot = npc_ref_to_instance(reference)) {
        set_camera_mode(CameraMode::follow_npc);
        gen[gen_word::camera_target] = *slot;
    }
}

void pancamera(int direction, int tiles, int speed) {
    const int step = max_int(speed, 1);
    set_camera_mode(CameraMode::pan);
    gen[gen_word::camera_pan_direction] = clamp_int(direction, 0, direction_count - 1);
    // Dividing as double keeps the fraction until the end. With a tile_size of 20, speed 3 and 4
    // tiles give 26.67, rounded to 27 ticks, where whole numbers would give 24. The step is at
    // least 1, so the division is never by zero.
    gen[gen_word::camera_pan_ticks] = round_to_int(static_cast<double>(tile_size) / step * max_int(tiles, 0));
    gen[gen_word::camera_pan_step] = step;
}

void focuscamera(int x, int y, int speed) {
    // The arguments are tiles, and the subtraction puts the tile mid-screen: with a screen_width
    // of 320 and a tile_size of 20, tile 30 starts at 600 and asks for a camera at 450.
    const MapPoint corner = pixel_of({x, y});
    set_camera_mode(CameraMode::focus);
    const MapPoint target = clamp_camera_to_map({wrapping_sub(corner.x, (screen_width - tile_size) / 2),
                                                 wrapping_sub(corner.y, (screen_height - tile_size) / 2)});
    gen[gen_word::camera_focus_x] = target.x;
    gen[gen_word::camera_focus_y] = target.y;
    // The speeds come last, since meeting the edge of the map above has zeroed them.
    gen[gen_word::camera_focus_x_speed] = wrapping_abs(speed);
    // The sign is dropped, so -4 acts as 4.
    gen[gen_word::camera_focus_y_speed] = wrapping_abs(speed);
}

void putcamera(int x, int y) {
    set_camera_mode(CameraMode::stay);
    // Here x and y are pixels, not tiles.
    const MapPoint position = clamp_camera_to_map({x, y});
    camera_x = position.x;
    camera_y = position.y;
}

constexpr Command commands[] = {
    command<camerafollowshero>("camerafollowshero"),
    command<camerafollowsnpc>("camerafollowsnpc"),
    command<pancamera>("pancamera"),
    command<focuscamera>("focuscamera"),
    command<putcamera>("putcamera"),
    command("camerapixelx", [] { return camera_x; }),
    command("camerapixely", [] { return camera_y; }),
};

} // namespace

CommandFamily camera_commands() {
    return commands;
}
