/*
 * Draws a box in layers: the fill, then the edge line, then the border pictures over both. Every
 * call that names a style goes through edgeboxstyle, which turns the number into a BoxLook and
 * hands it on to edgebox_draw. The centred variants first work out the top-left corner, and the
 * ones that count from 1 subtract 1 before that.
 */
#include "graphics/widgets/boxes.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/box_border.h"

namespace {

void centerbox_from_1(int x, int y, int w, int h, int style_from_1, int page, BoxOptions options) {
    // The warning does not stop the call. The lowered number still reaches edgeboxstyle, which
    // draws nothing for a style that is_box_style rejects.
    if (!in_range_int(style_from_1, 0, box_style_count))
        debug("Warning: invalid box style {} in centerbox", style_from_1);
    centerbox_style(x, y, w, h, wrapping_sub(style_from_1, 1), page, options);
}

} // namespace

bool is_box_style(int style) {
    return in_range_int(style, 0, box_style_count - 1);
}

void edgebox_draw(int x, int y, int w, int h, const BoxLook& look, Frame* frame) {
    if (!frame)
        return;
    if (look.fill == BoxFill::solid)
        rectangle(frame, x, y, w, h, look.fill_color);
    else if (look.fill == BoxFill::fuzzy)
        frame_ditherrect(*frame, x, y, w, h, look.fill_color, look.fuzz_percent);

    const bool decorated = is_box_style(look.border);
    // A plain line is drawn even around a hollow box, but a decorated hollow box gets only its
    // pictures. box_border::none matches neither case.
    if (look.border == box_border::line || (decorated && look.fill != BoxFill::hollow))
        frame_outlinebox(*frame, x, y, w, h, look.edge_color);
    if (decorated)
        draw_box_border(x, y, w, h, look.border, *frame);
}

void edgebox_on_page(int x, int y, int w, int h, const BoxLook& look, int page) {
    edgebox_draw(x, y, w, h, look, page_frame(page));
}

void edgeboxstyle(int x, int y, int w, int h, int style, int page, BoxOptions options) {
    if (!is_box_style(style)) {
        debug("edgeboxstyle: invalid boxstyle {}", style);
        return;
    }
    const BoxLook look{.fill_color = ui_colors[ui_color::box_background(style)],
                       .edge_color = ui_colors[ui_color::box_border(style)],
                       .fill = options.fuzzy ? BoxFill::fuzzy : BoxFill::solid,
                       .border = options.no_border ? box_border::line : style};
    edgebox_on_page(x, y, w, h, look, page);
}

void centerbox_style(int x, int y, int w, int h, int style, int page, BoxOptions options) {
    // Dividing by 2.0 keeps the half pixel until the rounding: x 10 and w 5 give 7.5, where
    // integer division would give 8.
    edgeboxstyle(round_to_int(x - w / 2.0), round_to_int(y - h / 2.0), w, h, style, page, options);
}

void centerbox(int x, int y, int w, int h, int style_from_1, int page) {
    centerbox_from_1(x, y, w, h, style_from_1, page, {});
}

void centerbox_fuzzy(int x, int y, int w, int h, int style_from_1, int page) {
    centerbox_from_1(x, y, w, h, style_from_1, page, {.fuzzy = true});
}
