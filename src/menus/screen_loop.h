// The frame loop that the fixed screens share.
//
//     ScreenLoop screen;
//     screen.open();
//     screen.run([&] { return take_keys(state); }, [&] { draw(state, screen); });
#pragma once

#include "graphics/pages.h"

#include <functional>
#include <optional>
#include <string_view>

constexpr int screen_middle = screen_width / 2;

// What lies under each frame's drawing.
enum class Backdrop {
    snapshot,   // the picture that was on view when the screen was made
    blank,      // colour 0
    last_frame, // nothing is wiped, and the last frame stays on the page for the caller
};

struct ScreenOptions {
    Backdrop backdrop = Backdrop::snapshot;
    bool counts_as_play = true; // The play-time clock runs.
    // Counts fade_in_pending down as the main loop does, so that a screen that a script opens while the map
    // waits to fade in is not left in the dark.
    bool honours_fade_in = true;
};

// The box styles that the screens use, counted from 1 as centerbox() takes them.
namespace screen_box {
constexpr int main = 1;
constexpr int magic = 2;
constexpr int warning = 3;
constexpr int inset = 4;
} // namespace screen_box

// Interface colours (ui_color::) for plain text.
struct Ink {
    int color = 0;
    std::optional<int> background{};
};

enum class Pace { wait, hurry };

class ScreenLoop {
public:
    explicit ScreenLoop(ScreenOptions options = {});

    // Plays the accept sound and uses up the press that opened the screen.
    void open() const;

    // Runs frames until `take_keys` returns false. A loop of another shape is made of the two calls below.
    void run(const std::function<bool()>& take_keys, const std::function<void()>& draw);

    // Arms the frame timer, reads the keys, wipes the page back to the backdrop, reads the controls, and
    // flips the blink.
    void begin_frame();

    // Presents the page. With Pace::hurry the rest of the tick is not waited for.
    void end_frame(Pace pace = Pace::wait) const;

    void restore_backdrop() const;

    // The page to draw on: a view of the middle 320 x 200 pixels of vpage.
    int page() const { return view_.number(); }

    // 1 in the first frame, then 0 and 1 in turn.
    int blink() const { return frames_ % 2; }

    // The frames begun so far, counted round at a multiple of every animation's length.
    int frames() const { return frames_; }

    // Interface colours (ui_color::), for the calls below: an entry and the next one in turn, and the
    // usual colour of a line that the cursor may be on.
    int flashing(int color) const { return color + blink(); }
    int entry_color(bool under_cursor) const;

    // Edged text in an interface colour: from x, centred on x, and ending at x.
    void print(std::string_view text, int x, int y, int color) const;
    void print_centered(std::string_view text, int x, int y, int color) const;
    void print_right(std::string_view text, int x, int y, int color) const;

    void print_plain(std::string_view text, int x, int y, Ink ink) const;
    void fill(int x, int y, int w, int h, int color) const;

private:
    ScreenOptions options_;
    ScopedPage view_;
    ScopedPage backdrop_;
    int frames_ = 0;
};

// In pixels.
int text_width(std::string_view text);

void play_accept_sound();
void play_cancel_sound();
void play_cursor_sound();
