/*
 * Runs a loop of its own in two modes: a map number is entered on a menu, then a tile is picked on
 * a picture of that map. One Teleporter holds the state, and current_map and the leader's place
 * change only when the tile is confirmed, so backing out leaves both as they were. The two Axis
 * values carry the same geometry across and down, and picture_layers must have laid them out
 * before a tile is moved or drawn.
 */
#include "menus/tools/teleport_tool.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/lump_paths.h"
#include "gamedata/map_picture.h"
#include "gamedata/record_names.h"
#include "gamedata/tile_map_file.h"
#include "graphics/frame_blit.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/primitives.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/common_keys.h"
#include "graphics/widgets/list_keys.h"
#include "graphics/widgets/number_entry.h"
#include "graphics/widgets/standard_menu.h"
#include "menus/screen_loop.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/tile_animation.h"

#include <fmt/core.h>

#include <array>
#include <utility>
#include <vector>

namespace {

constexpr int min_zoom = 5;
constexpr int map_row = 0;
constexpr int position_row = 1;

// The preview waits until the map number has come to rest, so that stepping through the maps is quick.
constexpr int preview_delay = 12;

// The preview along one of its two directions. All but `tiles` and `tile` is in pixels.
struct Axis {
    int tiles = 1;
    int tile = 0; // the chosen one
    int zoom = min_zoom;
    int margin = 0; // from the edge of the screen to the view
    int view = 0;
    int scroll = 0;
};

// The picture and the tile counts belong to the map that was built last, which can lag behind
// `map` while preview_pending is above 0.
struct Teleporter {
    int map = 0;
    FrameRef picture{};
    Axis x{};
    Axis y{};
    int preview_pending = 0;
    MenuCursorState cursor{.last = position_row, .size = position_row};
    bool choosing_position = false;

    // Each line drops its invitation once it has been used.
    std::string_view map_label = "Teleport to map...";
    std::string_view position_label = "Teleport to position...";
};

void scroll_to(Axis& axis, int scroll) {
    // The upper limit is 0 when the whole picture fits in the view, so a small map stays
    // unscrolled.
    axis.scroll = clamp_int(scroll, 0, max_int(axis.tiles * axis.zoom - axis.view, 0));
}

// A tile kept from a larger map is pulled into this one before the scroll is derived from it. With
// a screen_length of 320, 10 tiles at zoom 20 take 200 pixels, which gives a margin of 60 and a
// view of 200; 100 tiles at zoom 5 take 500, which gives no margin and a view of 320.
void lay_out(Axis& axis, int tiles, int zoom, int screen_length) {
    axis.tiles = tiles;
    axis.tile = clamp_int(axis.tile, 0, tiles - 1);
    axis.zoom = zoom;
    axis.margin = max_int(round_to_int((screen_length - tiles * zoom) / 2.0), 0);
    axis.view = screen_length - 2 * axis.margin;
    scroll_to(axis, axis.tile * zoom - axis.view / 2);
}

// The view follows, so that `clearance` pixels stay in sight on both sides of the tile.
void move_tile(Axis& axis, int distance, int clearance) {
    axis.tile = clamp_int(axis.tile + distance, 0, axis.tiles - 1);
    // With zoom 10, view 320 and clearance 40, tile 30 starts at 300 and allows a scroll from 30
    // to 260, so a scroll of 0 becomes 30. At the edge of the map scroll_to has the last word, and
    // the clearance gives way.
    const int start = axis.tile * axis.zoom;
    scroll_to(axis, clamp_int(axis.scroll, start + axis.zoom + clearance - axis.view, start - clearance));
}

void picture_layers(Teleporter& tool, std::span<const TileMap> layers, const LayerTilesets& slots) {
    // A size of at least 1 keeps the divisions for the zoom from dividing by zero.
    const int wide = layers.empty() ? 1 : max_int(layers.front().wide, 1);
    const int high = layers.empty() ? 1 : max_int(layers.front().high, 1);
    // The tighter direction decides: room for 10 pixels a tile across and 8 down gives 8. Where
    // even min_zoom is too large, the map outgrows the screen and scrolls.
    const int zoom = clamp_int(min_int(screen_width / wide, screen_height / high), min_zoom, tile_size);

    tool.picture = map_picture(layers, tileset_pointers(slots), zoom).frame;
    lay_out(tool.x, wide, zoom, screen_width);
    lay_out(tool.y, high, zoom, screen_height);
}

// The current map is shown as it stands, with what scripts have done to it.
void build_preview(Teleporter& tool) {
    // An early call from menu_keys must also cancel the countdown in the main loop, or the same
    // picture would be built twice.
    tool.preview_pending = 0;
    if (tool.map == current_map) {
        picture_layers(tool, map_layers, layer_tilesets);
        return;
    }
    LayerTilesets tilesets;
    load_map_tilesets(tilesets, load_map_header(tool.map), TileAnimStart::restart);
    picture_layers(tool, LoadTilemaps(map_lump_path(tool.map, MapLump::tiles)), tilesets);
}

void menu_keys(Teleporter& tool) {
    list_cursor_keys_state(tool.cursor);
    if (tool.cursor.pt == map_row && int_entry_keys(tool.map, 0, max_int(gen[gen_word::last_map], 0))) {
        tool.map_label = "Map";
        tool.preview_pending = preview_delay;
    }
    if (enter_or_space()) {
        tool.choosing_position = true;
        tool.cursor.pt = position_row;
        tool.position_label = "Position";
        // The tile must be chosen within the bounds of the right map.
        if (tool.preview_pending > 0)
            build_preview(tool);
    }
}

void position_keys(Teleporter& tool) {
    constexpr MapPoint long_stride = {8, 5};
    constexpr MapPoint clearance = {40, 30};
    const MapPoint stride = held(Key::shift) ? long_stride : MapPoint{1, 1};
    move_tile(tool.x, stride.x * (pressed(Control::right) - pressed(Control::left)), clearance.x);
    move_tile(tool.y, stride.y * (pressed(Control::down) - pressed(Control::up)), clearance.y);
    if (pressed(Control::menu))
        tool.choosing_position = false;
}

// True when the map changed. A step under way is dropped, as it would end between two tiles.
bool teleport(const Teleporter& tool) {
    set_hero_walker(leader, {.at = pixel_of({tool.x.tile, tool.y.tile}), .motion = {}});
    // The exchange yields the old number, so a move within the same map returns false.
    return std::exchange(current_map, tool.map) != tool.map;
}

void draw(const Teleporter& tool, const ScreenLoop& screen) {
    constexpr int rim = 2;
    constexpr int menu_y = 182;
    const Axis& x = tool.x;
    const Axis& y = tool.y;
    const int page = screen.page();

    edgeboxstyle(x.margin - rim, y.margin - rim, x.view + 2 * rim, y.view + 2 * rim, 0, page,
                 {.no_border = true});
    if (tool.picture) {
        const FrameRef view = frame_subview(*tool.picture, x.scroll, y.scroll, x.view, y.view);
        frame_blit_page(view.get(), nullptr, x.margin, y.margin, 1, Blit::opaque, page);
    }
    // Adding the margin and taking off the scroll turns map pixels into screen pixels: margin 0,
    // tile 30, zoom 10 and scroll 30 put the frame at 270.
    page_rectangle(x.margin + x.tile * x.zoom - x.scroll, y.margin + y.tile * y.zoom - y.scroll, x.zoom,
                   y.zoom, screen.blink() != 0 ? ui_colors[ui_color::selected_item] : 0, page);

    const std::array rows = {fmt::format("{} {} {}", tool.map_label, tool.map, map_name(tool.map)),
                             fmt::format("{} X = {} Y = {}", tool.position_label, x.tile, y.tile)};
    standardmenu_state(rows, tool.cursor, 0, menu_y, page, {.edged = true});
}

} // namespace

bool debug_teleport_tool() {
    const MapPoint start = leader_tile();
    Teleporter tool{.map = current_map, .x = {.tile = start.x}, .y = {.tile = start.y}};
    build_preview(tool);

    bool map_changed = false;
    ScreenLoop screen;
    screen.open();
    for (;;) {
        screen.begin_frame();
        // Tested before menu_keys runs, so the press that starts the choice of a tile cannot also
        // confirm it in the same pass.
        if (tool.choosing_position && enter_or_space()) {
            map_changed = teleport(tool);
            break;
        }
        if (tool.choosing_position)
            position_keys(tool);
        else if (pressed(Control::menu))
            break;
        else
            menu_keys(tool);
        if (tool.preview_pending > 0 && --tool.preview_pending == 0)
            build_preview(tool);

        draw(tool, screen);
        screen.end_frame();
    }
    pollkeys();
    forget_controls();
    play_cancel_sound();
    return map_changed;
}
