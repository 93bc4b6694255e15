/*
 * Prints the rows between the top row and the bottom of the view. Both public functions end in
 * standardmenu_draw, one with no shading flags and the other after checking that there are enough.
 * The blink is a single value for the whole program, flipped by each draw that has toggle set.
 */
#include "graphics/widgets/standard_menu.h"

#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "graphics/font.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"

#include <string_view>

namespace {

constexpr int row_height = glyph_size;

int standardmenu_tog = 0;

int row_color(bool selected, bool shaded, int phase) {
    // The phase of 0 or 1 is added to the colour's index, so each selected colour needs its blink
    // partner right after it.
    if (selected)
        return ui_colors[(shaded ? ui_color::selected_disabled : ui_color::selected_item) + phase];
    return ui_colors[shaded ? ui_color::disabled_item : ui_color::menu_item];
}

std::string_view last_characters(std::string_view text, int count) {
    // Clamping keeps the start inside the text: a count of 3 turns "hello" into "llo", and a
    // negative count gives an empty text.
    return text.substr(size_of(text) - clamp_int(count, 0, size_of(text)));
}

void draw_highlight(std::string_view text, int x, int y, int page, int wide) {
    // An empty row has no text to measure, so its bar is as wide as the option allows, up to the
    // screen's width.
    const int columns = text.empty() ? clamp_int(wide, 0, screen_width / glyph_size) : size_of(text);
    page_rectangle(x, y, columns * glyph_size, row_height, ui_colors[ui_color::highlight], page);
}

void standardmenu_draw(std::span<const std::string> rows, const MenuCursorState& state,
                       std::span<const int> shaded, int x, int y, int page,
                       const StandardMenuOptions& options) {
    // Without toggle the row shows phase 0 and the shared blink is left as it was. Two toggling
    // draws in one tick bring the blink back to where it started.
    const int phase = options.toggle ? standardmenu_tog ^= 1 : 0;
    // The view, the menu's last index and the rows supplied each limit the loop. With no rows this
    // is -1 and nothing is drawn.
    const int bottom = min_int(min_int(wrapping_add(state.top, state.size), state.last), size_of(rows) - 1);
    for (int i = max_int(state.top, 0); i <= bottom; ++i) {
        // Positions count from top even when it is negative: a top of -2 puts row 0 two rows below
        // y.
        const int row_y = y + (i - state.top) * row_height;
        const bool selected = i == state.pt && !options.hide_cursor;
        const std::string_view text =
            selected ? last_characters(rows[i], options.wide) : std::string_view(rows[i]);
        if (selected && options.highlight)
            draw_highlight(text, x, row_y, page, options.wide);

        // A row without a flag counts as unshaded, which lets standardmenu_state pass an empty
        // span.
        const int color = row_color(selected, valid_index(shaded, i) && shaded[i] != 0, phase);
        if (options.edged) {
            text_printedged(text, x, row_y, color, page, Markup::on);
        } else {
            text_setcolors(color, 0);
            text_print(text, x, row_y, page, Markup::on);
        }
    }
}

} // namespace

void standardmenu_state(std::span<const std::string> rows, const MenuCursorState& state, int x, int y,
                        int page, const StandardMenuOptions& options) {
    standardmenu_draw(rows, state, {}, x, y, page, options);
}

void standardmenu(std::span<const std::string> rows, const MenuCursorState& state,
                  std::span<const int> shaded, int x, int y, int page, const StandardMenuOptions& options) {
    if (shaded.size() < rows.size()) {
        fatal_error("standardmenu: shaded() too small");
        return;
    }
    standardmenu_draw(rows, state, shaded, x, y, page, options);
}
