/*
 * Draws the visible strings in array order, so that a later one covers an earlier one where they
 * overlap, and resets their colours to that of the interface.
 */
#include "script/plot_strings.h"

#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"

std::array<PlotString, plotstring_count> plotstrings;

void reset_plotstring_colors() {
    for (PlotString& string : plotstrings)
        string.color = ui_colors[ui_color::text];
    text_setcolors(ui_colors[ui_color::text], 0);
}

void draw_script_strings() {
    for (const PlotString& string : plotstrings) {
        if (!string.visible)
            continue;
        if (string.plain) {
            text_setcolors(string.color, string.background_color);
            text_print(string.text, string.x, string.y, dpage);
        } else {
            text_printedged(string.text, string.x, string.y, string.color, dpage);
        }
    }
}
