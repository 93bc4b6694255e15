/*
 * Composes each frame on dpage from back to front: the map or a backdrop, the text box, the map's
 * name, the menus, the script strings and last the debug overlays. Drawing also moves state on,
 * since tile animations, the text reveal and the countdown of the map's name advance here. The
 * layer slices hold pointers to the tile layers, the pass map and the tilesets, so the two refresh
 * functions have to follow a replacement of the layers or tilesets.
 */
#include "world/map_drawing.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/general_data.h"
#include "graphics/frame.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/slices/game_slices.h"
#include "graphics/slices/map_slice.h"
#include "graphics/slices/slice_draw.h"
#include "graphics/slices/slice_layout.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "menus/tools/tag_overlay.h"
#include "script/debugger.h"
#include "script/plot_strings.h"
#include "world/backdrop.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/debug_keys.h"
#include "world/main_loop.h"
#include "world/menu_drawing.h"
#include "world/text_box.h"
#include "world/tile_animation.h"
#include "world/walker_drawing.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int map_name_y = 180;
constexpr int status_line_y = 190;

// Set by request_harm_flash and taken back by draw_map. While a backdrop hides the map draw_map
// does not run, so the request waits for the next frame that shows the map.
bool harm_flash_requested = false;

void move_map_under_camera() {
    if (!MapRootSlice)
        return;
    // The map moves against the camera: with camera_x at 100 the root lies at -100, which puts the
    // map's pixel column 100 at the left edge of the screen.
    MapRootSlice->X = wrapping_neg(camera_x);
    MapRootSlice->Y = wrapping_neg(camera_y);
    // The layers are drawn one by one, and each takes the root's place as it stands.
    RefreshSliceScreenPos(MapRootSlice);
}

// The ground layer is normally drawn twice, first without its overhead tiles and then, above the
// walkers and upper layers, with those alone. While the overlay is suspended, one pass beneath the
// walkers draws all its tiles.
void draw_ground_layer(OverheadMode tiles) {
    if (SliceMapData* layer = slice_data<SliceMapData>(MapLayerSlices[0].get()))
        layer->overlay = tiles;
    DrawSlice(MapLayerSlices[0], dpage);
}

void draw_layers(int first, int end) {
    for (int layer = first; layer < end; ++layer) {
        if (map_layer_visible(gmap, layer))
            DrawSlice(MapLayerSlices[layer], dpage);
    }
}

void draw_walkers() {
    if (map_walker_order(gmap) == WalkerOrder::npcs_over_heroes) {
        cathero();
        draw_npc_walkabouts();
    } else {
        draw_npc_walkabouts();
        cathero();
    }
}

void draw_map() {
    const int layer_count = clamp_int(size_of(map_layers), 1, max_map_layers);
    // With three layers and a setting of 2, layers 0 and 1 go below the walkers and layer 2 above
    // them. A setting of 0 counts as 1, so the ground always lies beneath, and a setting of 9
    // counts as 3.
    const int below_walkers = clamp_int(gmap[gmap_word::layers_below_walkers], 1, layer_count);
    const bool has_overhead = !suspended(Suspend::overlay);

    move_map_under_camera();
    draw_ground_layer(has_overhead ? OverheadMode::without_overhead : OverheadMode::all_tiles);
    draw_layers(1, below_walkers);
    draw_walkers();
    draw_layers(below_walkers, layer_count);
    if (has_overhead)
        draw_ground_layer(OverheadMode::only_overhead);
    DrawSlice(ScriptLayerSlice, dpage);

    animate_tilesets(layer_tilesets);
    // Taking the request back limits the flash to one frame. It covers the map and the script
    // layer, but not the text box and menus, which are drawn later.
    if (std::exchange(harm_flash_requested, false))
        page_rectangle(0, 0, screen_width, screen_height, gmap[gmap_word::harm_flash_color], dpage);
}

void draw_map_name() {
    // A count of 30 shows the name for 30 frames. A count above this map's own name_ticks is
    // dropped, and a map whose name_ticks is 0 shows no name.
    if (!in_range_int(map_name_ticks, 1, gmap[gmap_word::name_ticks])) {
        map_name_ticks = 0;
        return;
    }
    --map_name_ticks;
    text_printedged(current_map_name, centered_text_x(current_map_name, screen_width / 2), map_name_y,
                    ui_colors[ui_color::text], dpage);
}

void draw_debug_overlays() {
    if (npc_overlay_on)
        draw_npc_debug_info();
    if (tag_overlay_on)
        draw_tag_debugger();
    if (debugger_mode > debugger_off)
        show_script_debugger(DebuggerCall::from_drawing);
}

} // namespace

void request_harm_flash() {
    harm_flash_requested = true;
}

void main_draw_frame() {
    if (gen[gen_word::text_box_backdrop] == 0 && gen[gen_word::script_backdrop] == 0)
        draw_map();
    else
        page_copy(backdrop_page, dpage);

    DrawSlice(TextBoxLayerSlice, dpage);
    if (textbox_showing)
        update_textbox_reveal();
    draw_map_name();
    draw_open_menus(dpage);
    text_printedged(show_value_line, 0, status_line_y, ui_colors[ui_color::text], dpage);
    draw_script_strings();
    draw_debug_overlays();
}

void refresh_map_layer_slices() {
    if (MapRootSlice) {
        MapRootSlice->Width = map_wide * tile_size;
        MapRootSlice->Height = map_high * tile_size;
    }
    // Goes through all the slices, not just those in use: the ones past the last tile layer get an
    // empty layer, so they keep no pointer to a layer that is gone.
    for (int layer = 0; layer < max_map_layers; ++layer) {
        Slice* slice = MapLayerSlices[layer];
        if (!slice)
            continue;
        if (layer >= size_of(map_layers)) {
            ChangeMapSlice(slice, {.layer = MapSliceLayer{}});
            continue;
        }
        ChangeMapSlice(slice, {.layer = MapSliceLayer{.tiles = &map_layers[layer], .pass = &pass_map},
                               .transparent = layer > 0,
                               .overlay = OverheadMode::all_tiles});
        slice->Fill = true;
    }
}

void refresh_layer_tilesets() {
    for (int layer = 0; layer < max_map_layers; ++layer) {
        const std::optional<TilesetData>& tileset = layer_tilesets[layer];
        if (MapLayerSlices[layer])
            ChangeMapSliceTileset(MapLayerSlices[layer], tileset ? &*tileset : nullptr);
    }
}

int center_view_page() {
    const Frame& shown = *page_frame(vpage);
    // A shown page of 640 x 400 gives a view that starts at 160, 100.
    const FrameRef view =
        frame_subview(shown, round_to_int((shown.w - screen_width) / 2.0),
                      round_to_int((shown.h - screen_height) / 2.0), screen_width, screen_height);
    return page_register(view.get());
}
