/*
 * Paints the file browser in two ways. browse_draw composes the whole screen on dpage, while the
 * reading notice and the progress bar go straight onto vpage and are presented at once, because
 * they appear in the middle of other work. Both take the info box's position from the cursor's
 * size, so they agree only while that size is unchanged. browse_start_progress resets the bar
 * before browse_progress lengthens it.
 */
#include "menus/tools/browser_drawing.h"

#include "foundation/numbers.h"
#include "foundation/version.h"
#include "graphics/backends/backend_selection.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"

#include <fmt/core.h>

namespace {

constexpr int box_style = 0;
constexpr int box_x = 4;
constexpr int box_width = 312;
constexpr int box_height = 14;
constexpr int title_y = 3;
constexpr int text_x = 8;
constexpr int text_drop = 3; // from the top of its box

constexpr int list_x = 10;
constexpr int list_y = 20;
constexpr int row_height = 9;
constexpr int row_columns = 38;

int info_y(const browse_state& state) {
    constexpr int below_last_row = 11;
    // The cursor's size is one less than the rows shown, so the product is the offset of the last
    // row. A size of 16 gives 20 + 144 + 11 = 175, two pixels below that row's end.
    return list_y + state.cursor.size * row_height + below_last_row;
}

void print_in_box(std::string_view text, int box_y, int page) {
    text_printedged(text, text_x, box_y + text_drop, ui_colors[ui_color::text], page);
}

void draw_text_box(std::string_view text, int y) {
    edgeboxstyle(box_x, y, box_width, box_height, box_style, dpage);
    print_in_box(text, y, dpage);
}

void wipe_info_box(const browse_state& state) {
    // One pixel is left on each side, so the box's border survives the wipe.
    page_rectangle(box_x + 1, info_y(state) + 1, box_width - 2, box_height - 2,
                   ui_colors[ui_color::box_background(box_style)], vpage);
}

void draw_version_bar() {
    constexpr int height = 10;
    constexpr int y = screen_height - height;
    page_rectangle(0, y, screen_width, height, ui_colors[ui_color::disabled_item], dpage);
    text_printedged(fmt::format("VELDTARN wip {}{:02}{:02} {}/{}", version_year, version_month, version_day,
                                gfx_backend_name, music_backend_short_name),
                    text_x, y, ui_colors[ui_color::menu_item], dpage);
}

struct EntryColors {
    // Both are indexes into ui_colors, which draw_entry looks up.
    int text;
    int background = ui_color::background;
};

EntryColors colors_of(EntryKind kind) {
    constexpr int folder_color = ui_color::box_border(box_style);
    switch (kind) {
    case EntryKind::drive:
        return {ui_color::menu_item, ui_color::highlight};
    case EntryKind::root:
    case EntryKind::path_folder:
        return {folder_color, ui_color::disabled_item};
    case EntryKind::subfolder:
        return {folder_color};
    case EntryKind::file:
        return {ui_color::menu_item};
    default:
        return {ui_color::disabled_item};
    }
}

// Blanks draw a coloured background out into a bar.
void draw_entry(const browse_entry& entry, int y) {
    const EntryColors colors = colors_of(entry.kind);
    text_setcolors(ui_colors[colors.text], ui_colors[colors.background]);
    // An empty string padded to 38 columns paints the background across the row before the caption
    // goes over it.
    text_print(fmt::format("{:{}}", "", row_columns), list_x, y, dpage);
    text_print(entry.caption, list_x, y, dpage);
}

} // namespace

int browse_rows(BrowseMode mode) {
    // The version bar takes the room of one row.
    return mode == BrowseMode::game ? 16 : 17;
}

void browse_draw(const BrowseList& list, const browse_state& state) {
    // The page is cleared first, since everything else is drawn over it.
    page_fill(dpage);
    draw_text_box(state.folder, title_y);
    draw_text_box(state.info, info_y(state));
    if (state.mode == BrowseMode::game)
        draw_version_bar();

    const MenuCursorState& cursor = state.cursor;
    // With top at 5, entry 7 lands on 20 + 2 * 9 = 38.
    const auto row_y = [&](int index) { return list_y + (index - cursor.top) * row_height; };
    text_setcolors(ui_colors[ui_color::text], 0);
    text_print(">", 0, row_y(cursor.pt), dpage);
    // The end is inclusive because size is one less than the rows; cursor.last stops a list that
    // is shorter than the screen.
    for (int index = cursor.top; index <= min_int(cursor.top + cursor.size, cursor.last); ++index)
        draw_entry(list[index], row_y(index));
}

void browse_show_reading(const browse_state& state) {
    wipe_info_box(state);
    print_in_box("Reading...", info_y(state), vpage);
    page_present(vpage);
}

void browse_start_progress(browse_state& state) {
    // Before the first list is finished there is no info box on view to wipe. browse_build_list
    // sets the flag at its end.
    if (state.progress_shown)
        wipe_info_box(state);
    state.progress_length = 0;
}

void browse_progress(browse_state& state, int last_entry) {
    constexpr int entries_per_pixel = 16;
    constexpr int full_length = 308;
    constexpr int tip_width = 2;
    constexpr int height = 5;
    // The bar moves on when the last entry's index is a multiple of 16, which spares a redraw for
    // each file.
    if (!state.progress_shown || last_entry % entries_per_pixel != 0)
        return;
    state.progress_length = min_int(state.progress_length + 1, full_length);
    // Just the tip is drawn, and the earlier tips left on the page form the bar. At full length it
    // covers x 313 and 314, the last two pixels inside the border of a box that spans 4 to 315.
    page_rectangle(box_x + 1 + state.progress_length, info_y(state) + 2, tip_width, height,
                   ui_colors[ui_color::box_border(box_style)], vpage);
    page_present(vpage);
}
