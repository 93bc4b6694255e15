/*
 * Shows a scaled picture of the whole map with a blinking marker until something is pressed. The
 * map is drawn once, and its placement on the page is handed to the marker, which alone is redrawn
 * in each frame. Positions in map pixels are converted with the zoom, which counts page pixels for
 * each tile.
 */
#include "menus/tools/minimap.h"

#include "foundation/numbers.h"
#include "gamedata/map_picture.h"
#include "graphics/frame_blit.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/primitives.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "menus/screen_loop.h"
#include "world/current_map.h"
#include "world/tile_animation.h"

namespace {

constexpr int last_closing_scancode = 99;
constexpr int margin = 2;

// Where the picture lies on the page, and its pixels for each tile.
struct Placement {
    int x = 0;
    int y = 0;
    int zoom = 1;
};

Placement draw_map() {
    const MapPicture picture = map_picture(map_layers, tileset_pointers(layer_tilesets));
    // Without a picture the default placement stands: the marker is then drawn from the page's
    // corner at one pixel for each tile.
    if (!picture.frame)
        return {};

    const Frame& page = *page_frame(vpage);
    const Frame& map = *picture.frame;
    // A page 320 wide and a picture 200 wide give 60; a picture wider than the page gives a
    // negative start.
    const int x = round_to_int((page.w - map.w) / 2.0);
    const int y = round_to_int((page.h - map.h) / 2.0);
    edgeboxstyle(x - margin, y - margin, map.w + 2 * margin, map.h + 2 * margin, screen_box::main - 1, vpage);
    frame_blit_page(&map, nullptr, x, y, 1, Blit::transparent, vpage);
    return {.x = x, .y = y, .zoom = picture.zoom};
}

void draw_marker(const Placement& map, int x, int y, int color) {
    // The division is done in floating point, so a position inside a tile counts too. With
    // 20-pixel tiles, zoom 5 and a corner at 60, pixel 100 lands at 60 + 100 * 5 / 20 = 85.
    const auto on_page = [&](int corner, int pixels) {
        return round_to_int(corner + static_cast<double>(pixels) * map.zoom / tile_size);
    };
    page_rectangle(on_page(map.x, x), on_page(map.y, y), map.zoom, map.zoom, color, vpage);
}

// Tests the key codes 1 to 99, then the use and menu controls, which need not come from those
// keys.
bool anything_pressed() {
    for (int code = 1; code <= last_closing_scancode; ++code) {
        if (pressed(static_cast<Key>(code)))
            return true;
    }
    return pressed(Control::use) || pressed(Control::menu);
}

} // namespace

void run_minimap(int x, int y) {
    // Has to come before the screen loop, which takes the last frame as its backdrop.
    const Placement map = draw_map();
    ScreenLoop screen({.backdrop = Backdrop::last_frame});
    screen.open();
    screen.run([] { return !anything_pressed(); },
               [&] { draw_marker(map, x, y, screen.blink() ? ui_colors[ui_color::selected_item] : 0); });
    pollkeys();
    forget_controls();
    play_cancel_sound();
}
