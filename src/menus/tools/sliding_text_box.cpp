/*
 * Draws a scrolling text box that slides up from below the screen and back down again. The box is
 * a small tree of slices whose root is moved vertically, while the text slice holds the text, the
 * insert position and the scroll position. The owner runs the loop: it sets the frame timer,
 * handles the keys and calls show_frame(), which moves, draws and waits. The page as it was on
 * construction is kept as the backdrop and put back at the end.
 */
#include "menus/tools/sliding_text_box.h"

#include "foundation/numbers.h"
#include "graphics/font.h"
#include "graphics/frame_timing.h"
#include "graphics/slices/rectangle_slice.h"
#include "graphics/slices/slice_draw.h"
#include "graphics/slices/text_slice.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/scrollbar.h"
#include "menus/tools/text_editing.h"

namespace {

constexpr int key_delay_frames = 25;
constexpr int slide_step = 20;
constexpr int text_padding = 8;
constexpr int max_text_length = 32767;

Slice* add_filling_slice(SliceKind kind, Slice* parent, int padding) {
    Slice* slice = NewSliceByType(kind, parent);
    slice->Fill = true;
    slice->PaddingTop = slice->PaddingLeft = slice->PaddingRight = slice->PaddingBottom = padding;
    return slice;
}

} // namespace

SlidingTextBox::SlidingTextBox(std::string_view text, const Look& look)
    : backdrop_(page_clone(vpage)), root_(NewSliceByType(SliceKind::root)), key_delay_(key_delay_frames) {
    page_copy(vpage, dpage);
    root_->Fill = false;
    // Starts just below the visible page; show_frame() then raises it by 20 pixels a frame until
    // it reaches 0.
    root_->Y = screen_height;
    root_->Width = screen_width;
    root_->Height = screen_height;

    Slice* inside_margin = add_filling_slice(SliceKind::container, root_.get(), look.margin);
    // The slices nest so that the margin lies outside the box and the text fills the box's inside.
    box_ = add_filling_slice(SliceKind::rectangle, inside_margin, text_padding);
    ChangeRectangleSlice(box_, {.style = look.box_style});
    text_ = add_filling_slice(SliceKind::text, box_, 0);
    ChangeTextSlice(text_, {.text = text, .wrap = true});
    data().line_limit = look.lines;
}

void SlidingTextBox::scroll_to(int first_line) {
    // Counts lines after wrapping. With 40 lines and 18 in view, the first line may be 0 to 22; a
    // text that fits always starts at 0.
    const int line_count = size_of(WrapTextSliceLines(text_));
    data().first_line = clamp_int(first_line, 0, max_int(line_count - data().line_limit, 0));
}

void SlidingTextBox::start_editing() {
    data().show_insert = true;
    ChangeRectangleSlice(box_, {.bgcol = ui_colors[ui_color::background], .border = 0});
}

void SlidingTextBox::edit_keys() {
    const int lines = data().line_limit;
    const int cursor_line = text_edit_keys(
        data().s, data().insert,
        {.max_length = max_text_length, .visible_lines = lines, .wrap_width = text_->Width / glyph_size});

    // One more line stays in view on either side of the cursor.
    scroll_to(clamp_int(data().first_line, cursor_line - lines + 2, cursor_line - 1));
}

void SlidingTextBox::draw() const {
    page_copy(backdrop_.number(), vpage);
    DrawSlice(root_.get(), vpage);
}

void SlidingTextBox::show_frame() {
    // The delay runs down alongside the slide, and both stop at 0.
    key_delay_ = max_int(key_delay_ - 1, 0);
    root_->Y = max_int(root_->Y - slide_step, 0);
    draw();
    // The scrollbar gets the last line and the page size each less one: 40 lines with 18 in view
    // give 39 and 17.
    draw_fullscreen_scrollbar(
        {.top = data().first_line, .last = data().line_count - 1, .size = data().line_limit - 1}, 0, vpage);
    page_present(vpage);
    dowait();
}

// Each frame arms the timer before the box moves, and the frame that finds it gone leaves the timer armed:
// the box may have come up in the middle of a frame of the screen below, which that screen then ends.
void SlidingTextBox::slide_out() {
    for (;;) {
        setwait(frame_ms);
        root_->Y += slide_step;
        if (root_->Y > screen_height)
            break;
        draw();
        page_present(vpage);
        dowait();
    }
    // Puts the old picture back on the page without presenting it, which is left to the screen
    // below.
    page_copy(backdrop_.number(), vpage);
}
