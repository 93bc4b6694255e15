/*
 * Runs the frames of a fixed screen: begin_frame() readies the keys and the page, the caller
 * draws, and end_frame() shows the result and normally waits out the tick. The constructor fills a
 * spare page with the picture on view or with blank, and begin_frame() copies it back unless the
 * screen keeps its last frame. The drawing helpers take ui_color indexes and draw on page(), so
 * their coordinates count from the corner of the centred view.
 */
#include "menus/screen_loop.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/general_data.h"
#include "graphics/font.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "world/main_loop.h"
#include "world/map_drawing.h"
#include "world/menu_sounds.h"
#include "world/play_time.h"

namespace {

// Even, and a multiple of the 32 frames of the buy screen's hero animation, so neither the blink
// nor that animation jumps when the count goes from 1023 to 0.
constexpr int frame_count_period = 1024;

} // namespace

ScreenLoop::ScreenLoop(ScreenOptions options)
    : options_(options), view_(center_view_page()), backdrop_(page_alloc()) {
    if (options.backdrop == Backdrop::blank) {
        page_fill(backdrop_.number(), 0);
        restore_backdrop();
    } else {
        // Taken once, so later drawing on the page does not get into the snapshot.
        page_copy(page(), backdrop_.number());
    }
}

void ScreenLoop::open() const {
    play_accept_sound();
    pollkeys();
}

void ScreenLoop::run(const std::function<bool()>& take_keys, const std::function<void()>& draw) {
    // When take_keys returns false, the frame just begun is dropped: it is not drawn, presented or
    // waited for.
    for (begin_frame(); take_keys(); begin_frame()) {
        draw();
        end_frame();
    }
}

void ScreenLoop::begin_frame() {
    setwait(tick_ms);
    pollkeys();
    // Not before the keys are read: a screenshot takes the page, which must still hold what is shown.
    if (options_.backdrop != Backdrop::last_frame)
        restore_backdrop();
    frames_ = (frames_ + 1) % frame_count_period;
    if (options_.counts_as_play)
        tick_play_time();
    read_player_controls();
}

void ScreenLoop::end_frame(Pace pace) const {
    page_present(vpage);
    // Keys struck during the fade are dropped.
    if (options_.honours_fade_in && count_down_to_fade_in())
        pollkeys();
    if (pace == Pace::wait)
        dowait();
}

void ScreenLoop::restore_backdrop() const {
    page_copy(backdrop_.number(), page());
}

int ScreenLoop::entry_color(bool under_cursor) const {
    return under_cursor ? flashing(ui_color::selected_item) : ui_color::menu_item;
}

void ScreenLoop::print(std::string_view text, int x, int y, int color) const {
    text_printedged(text, x, y, ui_colors[color], page());
}

void ScreenLoop::print_centered(std::string_view text, int x, int y, int color) const {
    print(text, centered_text_x(text, x), y, color);
}

void ScreenLoop::print_right(std::string_view text, int x, int y, int color) const {
    print(text, x - text_width(text), y, color);
}

void ScreenLoop::print_plain(std::string_view text, int x, int y, Ink ink) const {
    text_setcolors(ui_colors[ink.color], ink.background ? ui_colors[*ink.background] : 0);
    text_print(text, x, y, page());
}

void ScreenLoop::fill(int x, int y, int w, int h, int color) const {
    page_rectangle(x, y, w, h, ui_colors[color], page());
}

int text_width(std::string_view text) {
    return glyph_size * size_of(text);
}

void play_accept_sound() {
    menu_sound(gen[gen_word::accept_sound]);
}

void play_cancel_sound() {
    menu_sound(gen[gen_word::cancel_sound]);
}

void play_cursor_sound() {
    menu_sound(gen[gen_word::cursor_sound]);
}
