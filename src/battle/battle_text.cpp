/*
 * Wraps the text routines so that battle code can name a colour by its interface entry and need
 * not pass a page.
 */
#include "battle/battle_text.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "graphics/font.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"

// Counts one glyph of fixed width for each char of the text.
int battle_text_width(std::string_view text) {
    return glyph_size * size_of(text);
}

void print_edged(std::string_view text, int x, int y, int color) {
    text_printedged(text, x, y, ui_colors[color], dpage);
}

void print_edged_centered(std::string_view text, int center_x, int y, int color) {
    print_edged(text, center_x - battle_text_width(text) / 2, y, color);
}

void print_plain(std::string_view text, int x, int y, int color) {
    text_setcolors(ui_colors[color], 0);
    text_print(text, x, y, dpage);
}

void print_status_line(std::string_view text) {
    constexpr int y = screen_height - glyph_size - 1;
    text_setcolors(ui_colors[ui_color::text], ui_colors[ui_color::outline]);
    // Padding to the full width makes a short line cover whatever a longer one left behind.
    for (const int page : {vpage, dpage})
        text_print(pad_string(text, " ", screen_width / glyph_size), 0, y, page);
}
