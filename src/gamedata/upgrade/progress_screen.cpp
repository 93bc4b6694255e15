/*
 * Logs the steps of an upgrade and draws them as lines in a band of the current page. rpgfix opens
 * the screen at the first message after a reset, then draws through upgrade_message_line and
 * upgrade_message_print, which share the cursor and the band in area. Progress keeps the times, so
 * reset_upgrade_progress must run before the first step. upgrade_message_start must have set the
 * band before text is printed.
 */
#include "gamedata/upgrade/progress_screen.h"

#include "foundation/clock.h"
#include "foundation/command_line.h"
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/font.h"
#include "graphics/frame_blit.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"

#include <optional>

namespace {

// Times are in seconds.
struct Progress {
    bool screen_started = false;
    double start_time = 0;
    std::optional<double> step_start_time{};
    double time_on_messages = 0;
};
Progress progress;

struct MessageArea {
    int top = 0;
    int height = 0;
    int color = 0;
    int x = 0; // where the next text goes
    int y = 0;
};
MessageArea area;

FrameRef page_band(int top, int height) {
    const Frame& page = *page_frame(vpage);
    return frame_subview(page, 0, top, page.w, height);
}

void new_line() {
    area.x = 0;
    area.y += glyph_size;
}

void scroll_up() {
    constexpr int distance = 2 * glyph_size;
    const FrameRef kept = page_band(area.top + distance, area.height - distance);
    // The old and the new place overlap on the same page, so the rows are copied out first.
    // Filling the old place then leaves the two bottom lines blank, as the copy covers only what
    // lies above them.
    const FrameRef copy = frame_clone(kept.get());
    frame_fillcolor(*kept, area.color);
    frame_blit_page(copy.get(), nullptr, 0, area.top, 1, Blit::opaque, vpage);
    area.y -= distance;
}

void start_screen() {
    // The rows above keep the name of the game that is being opened.
    constexpr int top = 20;
    progress.screen_started = true;
    text_setcolors(ui_colors[ui_color::text], 0);
    upgrade_message_start(top, page_frame(vpage)->h - top, ui_colors[ui_color::background]);
    upgrade_message_line("Auto-Updating obsolete RPG file");
}

// At most that many decimals, but at least one, and no 0 before the point: ".25" rather than "0.250".
std::string duration_text(double duration, int decimals) {
    // Needs at least one decimal, because without a point the zeros of a number such as 10 would
    // go too. 2.000 stops at "2.0".
    std::string text = fmt::format("{:.{}f}", duration, decimals);
    while (text.ends_with('0') && !text.ends_with(".0"))
        text.pop_back();
    return text.starts_with("0.") ? text.substr(1) : text;
}

} // namespace

void reset_upgrade_progress() {
    progress = {.start_time = now_seconds()};
}

void rpgfix(std::string_view message) {
    if (!progress.screen_started)
        start_screen();
    const double message_start = now_seconds();
    // The previous message named the step that ends here. Its time runs from the end of drawing
    // that message, so the drawing is left out.
    if (time_upgrade && progress.step_start_time)
        debug_note("...done in {}ms", duration_text((message_start - *progress.step_start_time) * 1000, 1));
    debug_note("rpgfix:{}", message);
    upgrade_message_line(message);
    const double message_end = now_seconds();
    progress.step_start_time = message_end;
    progress.time_on_messages += message_end - message_start;
}

void log_upgrade_time() {
    debug_note("Total upgrade time = {}s, time wasted on messages = {}s",
               duration_text(now_seconds() - progress.start_time, 3),
               duration_text(progress.time_on_messages, 3));
}

void upgrade_message_start(int top, int height, int color) {
    area = {.top = top, .height = height, .color = color, .y = top};
    frame_fillcolor(*page_band(top, height), color);
}

void upgrade_message_print(std::string_view text) {
    const int width = glyph_size * size_of(text);
    // At the left edge a text that is too wide stays put, as a new line would give it no more
    // room.
    const bool wraps = area.x > 0 && area.x + width > page_frame(vpage)->w;
    if (wraps)
        new_line();
    // In a band ten lines high, a text due on the tenth line scrolls first and lands on the
    // eighth.
    if (area.y >= area.top + area.height - glyph_size)
        scroll_up();
    text_print(text, area.x, area.y, vpage);
    area.x += width;
    if (wraps || !text.ends_with(','))
        page_present(vpage);
}

void upgrade_message_line(std::string_view text) {
    if (area.x > 0)
        new_line();
    upgrade_message_print(text);
}
