/*
 * Lays out the open menus and draws them on a page, from the bottom slot up, so that the top menu
 * covers the others. Each draw first measures the box from the captions, the border and the page,
 * then paints the box, the scrollbar and the rows from state.top on. Captions and scrollbar take
 * their places from menu.box, so measuring has to come first, and doing it every time lets changed
 * items or settings show at the next draw.
 */
#include "world/menu_drawing.h"

#include "foundation/numbers.h"
#include "graphics/audio/audio.h"
#include "graphics/font.h"
#include "graphics/frame.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/scrollbar.h"
#include "world/menu_items.h"
#include "world/menu_stack.h"

namespace {

constexpr int row_height = 10;

// Scripts can write any number into a menu. Past what a file could hold it makes no visible difference, and
// within that range the layout cannot overflow.
int bounded(int measure) {
    return clamp_int(measure, int16_min, int16_max);
}

// A border of 0 still leaves 8 pixels, and a negative one narrows them: -3 gives 5.
int padding_of(const MenuData& menu) {
    constexpr int least_padding = 8;
    return bounded(menu.border) + least_padding;
}

int caption_width(std::string_view caption) {
    return bounded(size_of(caption)) * glyph_size;
}

// The distance from the anchor point back to the box's left or top edge. For a size of 100 it is
// 50 at the centre, 100 at the end and 0 otherwise.
int anchor_offset(MenuAnchor anchor, int size) {
    return anchor == MenuAnchor::centre ? size / 2 : anchor == MenuAnchor::end ? size : 0;
}

int caption_color(const MenuData& menu, const MenuCursorState& state, int position, bool disabled) {
    // The cursor's colours win over all others. Adding blink switches between two neighbouring
    // entries of ui_colors as draw_menu_data flips it.
    if (state.active && state.pt == position)
        return ui_colors[(disabled ? ui_color::selected_disabled : ui_color::selected_item) + state.blink];
    if (disabled)
        return ui_colors[ui_color::disabled_item];
    return menu.text_color != 0 ? menu.text_color : ui_colors[ui_color::menu_item];
}

void draw_volume_bar(const MenuData& menu, CaptionPosition at, int page) {
    // The width at full volume; at 0.5 the bar is 24 pixels wide.
    constexpr double full_width = 48;
    edgeboxstyle(at.x, at.y, round_to_int(song_getvolume() * full_width), row_height, menu.box_style, page,
                 {.no_border = true});
}

} // namespace

void menu_box_size(MenuData& menu, int page) {
    const Frame* frame = page_frame(page);
    // Without a frame the box keeps its former measures.
    if (!frame)
        return;
    const int margins = 2 * padding_of(menu);

    int text_width = max_int(bounded(menu.min_chars) * glyph_size, 0);
    // Hidden items are measured as well, so the box keeps its width when one of them appears or
    // vanishes. Only the height follows the visible items.
    for (const MenuItemData& item : menu.item_list)
        text_width = max_int(text_width, caption_width(menuitem_caption(item, menu)));
    int rows = bounded(menu_visible_count(menu));
    if (menu.max_rows > 0)
        rows = min_int(rows, menu.max_rows);

    MenuBox& box = menu.box;
    box.wide = min_int(text_width + margins, frame->w);
    box.high = min_int(rows * row_height + margins, frame->h);
    box.x = frame->w / 2 + bounded(menu.offset_x) - anchor_offset(menu.anchor_x, box.wide);
    // With 5 rows and no border the box is 5 * 10 + 16 = 66 high. Centred on a frame 200 high,
    // without an offset, it starts at 100 - 33 = 67.
    box.y = frame->h / 2 + bounded(menu.offset_y) - anchor_offset(menu.anchor_y, box.high);
}

CaptionPosition menu_item_position(const MenuData& menu, std::string_view caption, int row) {
    const MenuBox& box = menu.box;
    const int y = box.y + padding_of(menu) + row * row_height;
    switch (menu.text_align) {
    case MenuTextAlign::left:
        return {.x = box.x + padding_of(menu), .y = y};
    case MenuTextAlign::centre:
        return {.x = round_to_int(box.x + (box.wide - caption_width(caption)) / 2.0), .y = y};
    case MenuTextAlign::right:
        return {.x = box.x + box.wide - padding_of(menu) - caption_width(caption), .y = y};
    }
    // Reached when text_align holds a number outside the enumeration, which a script can store
    // through write_menu_int.
    return {.x = 0, .y = y};
}

void draw_menu_scrollbar(const MenuCursorState& state, const MenuData& menu, int page) {
    const MenuBox& box = menu.box;
    draw_scrollbar_state(state, {.x = box.x, .y = box.y, .width = box.wide, .height = box.high},
                         menu.box_style, page);
}

void draw_menu_data(MenuData& menu, MenuCursorState& state, int page) {
    menu_box_size(menu, page);
    const MenuBox& box = menu.box;
    if (!menu.no_box)
        edgeboxstyle(box.x, box.y, box.wide, box.high, menu.box_style, page, {.fuzzy = menu.translucent});
    if (!menu.no_scrollbar)
        draw_menu_scrollbar(state, menu, page);
    state.blink ^= 1;

    // size is one less than the number of rows, hence the <=. With size 17 and top 2 this covers
    // positions 2 to 19, as far as the list reaches.
    for (int row = 0; row <= state.size && state.top + row < size_of(menu.item_list); ++row) {
        const int position = state.top + row;
        const MenuItemData* item = menu_item_at(menu, position);
        // A skipped item still uses up its row, so those after it keep their places.
        if (!item || item->hidden())
            continue;
        const std::string caption = menuitem_caption(*item, menu);
        const CaptionPosition at = menu_item_position(menu, caption, row);
        // The bar is drawn first, so that the caption lies on top of it.
        if (item->opens(SpecialScreen::volume))
            draw_volume_bar(menu, at, page);
        text_printedged(caption, at.x, at.y, caption_color(menu, state, position, item->disabled), page);
    }
}

void draw_open_menus(int page) {
    for (int slot = 0; slot <= top_menu(); ++slot)
        draw_menu_data(open_menus[slot], menu_states[slot], page);
}
