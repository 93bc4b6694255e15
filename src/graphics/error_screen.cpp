/*
 * Draws centred message boxes and runs the screens that wait for a key. The waiting boxes all
 * build on centered_message_box(). The error screen also reports the message, puts in built-in
 * colours, and then either ends the program or brings the old colours back and returns.
 * shown_error holds the kind of error while that screen is up: it stops a second error screen from
 * opening inside the first, and it decides the exit code if the window is closed meanwhile.
 */
#include "graphics/error_screen.h"

#include "foundation/clock.h"
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "foundation/strings.h"
#include "graphics/font.h"
#include "graphics/frame.h"
#include "graphics/frame_timing.h"
#include "graphics/graphics_layer.h"
#include "graphics/hooks.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/screen_palette.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"

#include <optional>
#include <string>

namespace {

constexpr int message_box_style = 3; // counted from 1
constexpr int box_margin = 5;        // from the sides of the page
constexpr int text_margin = 10;      // likewise
constexpr int box_padding = 8;       // above and below the text
constexpr int message_line_height = 10;

constexpr int error_page = 0;
constexpr int error_exit_code = 1;

// Keys do not count for this long, so that one pressed in play cannot dismiss the screen unseen.
constexpr int key_delay_ms = 200;
constexpr int key_delay_tick_ms = 20;

std::optional<ErrorKind> shown_error;

// Tied to a scope so that shown_error is emptied when the player chooses to go on. If it stayed
// set, show_error_screen() would return at once for each later error.
struct ActiveErrorScreen {
    explicit ActiveErrorScreen(ErrorKind kind) { shown_error = kind; }
    ~ActiveErrorScreen() { shown_error.reset(); }
};

std::string error_text(std::string_view message, ErrorKind kind) {
    const std::string_view choices = kind == ErrorKind::fatal
                                         ? "Press any key to cleanly close the program."
                                         : "Press ESC to cleanly close the program or press any other key to "
                                           "ignore the error and try to continue.";
    return fmt::format(
        "{}\n\nAn error has occurred. {}\n"
        "If the error is unexplained and keeps happening, send e-mail to the author of the game.",
        message, choices);
}

// The game's colours may be the very thing that is broken, or be faded out.
void use_builtin_colors() {
    default_master_palette(master_palette);
    DefaultUIColors(ui_colors);
    masterpal_set(master_palette);
}

// A single long tick would not do: it is cut short when the last tick ended long ago.
void wait_out_key_delay() {
    // The clock decides when to stop, not a count of ticks: ten ticks of 20 ms would fill the 200
    // ms only if none of them were cut short.
    const auto end = now_milliseconds() + key_delay_ms;
    while (now_milliseconds() < end) {
        setwait(key_delay_tick_ms);
        dowait();
    }
}

} // namespace

void centered_message_box(std::string_view text, int color, int page, Markup markup) {
    const Frame* frame = page_frame(page);
    if (!frame)
        return;
    // A page 320 pixels wide gives (320 - 20) / 8 = 37 columns. The minimum of 1 keeps a very
    // narrow page from asking for lines of no width.
    const int columns = max_int((frame->w - 2 * text_margin) / glyph_size, 1);
    const auto lines = split_string(wrap_text(text, columns));
    // Three lines make the text 30 pixels high and the box 30 + 16 = 46. On a page 200 high the
    // first line then starts at 100 - 15 = 85.
    const int text_height = size_of(lines) * message_line_height;
    centerbox(frame->w / 2, frame->h / 2, frame->w - 2 * box_margin, text_height + 2 * box_padding,
              message_box_style, page);

    int y = frame->h / 2 - text_height / 2;
    for (const std::string& line : lines) {
        text_printedged(line, text_margin, y, color, page, markup);
        y += message_line_height;
    }
}

void message_box_wait(std::string_view text) {
    centered_message_box(text, ui_colors[ui_color::text], vpage);
    page_present(vpage);
    key_waitnew(Modifiers::counted);
}

void notification(std::string_view text) {
    debug_note(text);
    message_box_wait(fmt::format("{}\nPress any key...", text));
}

void show_error_screen(std::string_view message, ErrorKind kind) {
    // The drawing and waiting below may raise an error themselves, which would otherwise lead back
    // here without end.
    if (shown_error)
        return;
    const ActiveErrorScreen active(kind);

    const std::string report = fmt::format("error: {}", message);
    debug(report);
    print_line(report);
    // Without a graphics layer the report above is all that the user gets, so it has to come
    // before this exit.
    if (!gfxlayer_running())
        end_program(error_exit_code);

    // Taken before use_builtin_colors() sets another palette.
    const MasterPalette earlier_screen_palette = screen_palette;
    use_builtin_colors();
    page_fill(error_page);
    centered_message_box(error_text(message, kind), ui_colors[ui_color::text], error_page);
    page_present(error_page);

    wait_out_key_delay();
    const int key = input_waitany();
    if (kind == ErrorKind::fatal || key == scancode(Key::escape))
        leave_program(error_exit_code);

    graphics_hooks.restore_game_colors();
    // Comes last, so that the screen ends up with the palette from before the error whatever the
    // hook has set.
    masterpal_set(earlier_screen_palette);
}

void show_fatal_error_screen(std::string_view message) {
    show_error_screen(message, ErrorKind::fatal);
}

int exit_code_for_closed_window() {
    // An empty optional equals no value, so the result is also 0 when no error screen is up.
    return shown_error == ErrorKind::fatal ? error_exit_code : 0;
}
