// Both built-in backends in a real window, on an X server of the test's own.
#include "foundation/clock.h"
#include "foundation/os_services.h"
#include "graphics/backends/backend_selection.h"
#include "graphics/frame.h"
#include "graphics/frame_timing.h"
#include "graphics/graphics_layer.h"
#include "graphics/hooks.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/mouse.h"
#include "graphics/pages.h"
#include "graphics/window.h"
#include "support/virtual_display.h"

#include <gtest/gtest.h>

namespace {

// Set as the caption and then used to find the window on the display, so it must differ from other
// titles there.
const std::string title = "Window under test";
// Palette indexes of the page's first and last pixel. They mark both ends of the page, so a
// shifted or cropped picture shows.
constexpr int red_corner = 86;
constexpr int blue_corner = 247;

// One backend setup and what it should look like. The letterbox is the height in window pixels of
// the band above the page, with an equal one below; zoom and letterbox must agree with the
// options, as the tests compute positions from them.
struct WindowCase {
    std::string name;
    // Must begin with "-gfx" and the backend's name, because SetUp() compares element 1 with the
    // backend that started.
    std::vector<std::string> options;
    int zoom = 2;
    int letterbox = 0;
    bool shows_palette_at_once = true;
};

// Runs each test against a live window. The conditions passed to eventually() see fresh input
// because it polls, reads the mouse and shows the page before asking them.
class RealWindow : public testing::TestWithParam<WindowCase> {
protected:
    // The options and the environment must be set before gfxlayer_init(). A failed assertion here
    // skips the test body, but TearDown() still runs.
    void SetUp() override {
        ASSERT_TRUE(display.started()) << "Xvfb did not start";
        // As a player may have it for other programs; the backends must count the lock keys regardless.
        set_environment_value("SDL_DISABLE_LOCK_KEYS", "1");
        const std::vector<OptionHandler> handlers = {gfx_parse_option, gfx_backend_option};
        parse_commandline(GetParam().options, handlers);
        gfxlayer_init();
        ASSERT_EQ(gfx_backend_name, GetParam().options[1]);
        window_caption_set(title);
        default_master_palette(master_palette);
        masterpal_set(master_palette);
        page_frame(0)->row(0)[0] = red_corner;
        page_frame(0)->row(199)[319] = blue_corner;
        ASSERT_TRUE(eventually([&] { return locate_window(); }));

        // Once the pointer is seen to move, the backend has learnt of the focus too.
        display.focus(window);
        point_at(150, 90);
        ASSERT_TRUE(mouse_reaches(150, 90));
    }

    // Runs before the members are destroyed, so the backend closes while its X server is still
    // there.
    void TearDown() override { gfxlayer_close(); }

    // Runs the game's loop until the condition holds, for long enough on the busiest machine.
    bool eventually(const std::function<bool()>& condition) {
        const std::int64_t deadline = now_milliseconds() + 60'000;
        while (now_milliseconds() < deadline) {
            // Paces the loop at about 20 milliseconds a round. The condition comes last, so it
            // judges the keys and mouse of this round and is asked at least once.
            setwait(20);
            pollkeys();
            mouse = mouse_read();
            page_present(0);
            dowait();
            if (condition())
                return true;
        }
        return false;
    }

    // Runs the loop for a moment; false as soon as the condition fails.
    bool stays(const std::function<bool()>& condition) {
        const std::int64_t end = now_milliseconds() + 300;
        bool failed = false;
        // Turned round for eventually(): it stops at the first failure or after 300 milliseconds,
        // and the flag tells which of the two it was.
        eventually([&] {
            failed = !condition();
            return failed || now_milliseconds() > end;
        });
        return !failed;
    }

    // Also refreshes the size, which may change after a resize. When nothing is found the last
    // known window is kept.
    bool locate_window() {
        const std::optional<DisplayWindow> found = display.find_window(title);
        window = found.value_or(window);
        return found.has_value();
    }

    // Takes page coordinates. At zoom 2 with a letterbox of 20, (150, 90) becomes the window pixel
    // (300, 200).
    void point_at(int x, int y) {
        display.move_pointer(window, x * GetParam().zoom, y * GetParam().zoom + GetParam().letterbox);
    }

    bool mouse_reaches(int x, int y) {
        return eventually([&] { return mouse.x == x && mouse.y == y; });
    }

    VirtualDisplay display;
    DisplayWindow window;
    MouseReading mouse;
};

} // namespace

TEST_P(RealWindow, ShowsThePageAndItsFades) {
    const int zoom = GetParam().zoom;
    const int top = GetParam().letterbox;
    // With zoom 2 and a letterbox of 20 this is 20 + 400 - 1 = 419, the last page row in a window
    // 440 high.
    const int bottom = top + 200 * zoom - 1;
    EXPECT_EQ(window.width, 320 * zoom);
    EXPECT_EQ(window.height, 200 * zoom + 2 * top);
    // Waits for the last pixel of the page; once that is there, the other pixels can be read
    // without waiting.
    EXPECT_TRUE(eventually(
        [&] { return display.color_at(window, window.width - 1, bottom) == master_palette[blue_corner]; }));
    EXPECT_EQ(display.color_at(window, 0, top), master_palette[red_corner]);
    EXPECT_EQ(display.color_at(window, zoom - 1, top + zoom - 1), master_palette[red_corner]);
    // One zoomed pixel further right the page still has colour 0, so the red corner is exactly
    // zoom pixels wide.
    EXPECT_EQ(display.color_at(window, zoom, top), master_palette[0]);

    fade_to_rgb(10, 200, 30);
    // No page is shown by the test between fade and look. With a palette on the screen the colour
    // changes anyway; in true colour the drawn pixels stay until the next page.
    EXPECT_EQ(display.color_at(window, 0, top) == rgb(10, 200, 30), GetParam().shows_palette_at_once);

    // A larger page must not be drawn past a window that cannot grow.
    masterpal_set(master_palette);
    window_setsize(700, 430);
    EXPECT_TRUE(eventually(
        [&] { return locate_window() && display.color_at(window, 0, top) == master_palette[red_corner]; }));
}

TEST_P(RealWindow, ReadsRealKeys) {
    display.xdotool({"keydown", "Up"});
    EXPECT_TRUE(eventually([] { return is_down(Key::up); }));
    display.xdotool({"keyup", "Up"});
    EXPECT_TRUE(eventually([] { return !held(Key::up); }));

    // This press is over before the program looks.
    display.xdotool({"key", "Return"});
    EXPECT_TRUE(eventually([] { return pressed(Key::enter); }));

    display.xdotool({"keydown", "Shift_L", "key", "a"});
    EXPECT_TRUE(eventually([] { return keys_to_text() == "A"; }));
    display.xdotool({"keyup", "Shift_L", "key", "Num_Lock", "key", "KP_Up"});
    EXPECT_TRUE(eventually([] { return pressed(Key::keypad_8); }));
    // The Num Lock press above must not leave Pause held.
    EXPECT_TRUE(eventually([] { return !held(Key::pause); }));

    display.xdotool({"keydown", "Alt_L", "key", "F4"});
    // Throws instead of ending the process, so the test can catch the shutdown. The condition
    // below is false for good, which leaves the exception as the only quick way out.
    graphics_hooks.shut_down_program = [](int code) { throw code; };
    EXPECT_THROW(eventually([] { return false; }), int);
}

// SDL holds Caps Lock and Num Lock down while their light is on, and tells of the press that puts it out as a
// release.
TEST_P(RealWindow, CountsEachPressOfALockKeyOnce) {
    // The key is let go only after the press has been seen, and then watched for a while: a
    // release mistaken for a press would show up as a second one.
    const auto press_once = [&](const char* name, Key key) {
        display.xdotool({"keydown", name});
        const bool struck = eventually([&] { return pressed(key); });
        display.xdotool({"keyup", name});
        return struck && stays([&] { return !pressed(key); });
    };
    for (const auto& [name, key] :
         {std::pair{"Num_Lock", Key::num_lock}, std::pair{"Caps_Lock", Key::caps_lock},
          std::pair{"Scroll_Lock", Key::scroll_lock}}) {
        EXPECT_TRUE(press_once(name, key)) << name << " on";
        // The second press also puts the light out, so the next key starts with its lock off.
        EXPECT_TRUE(press_once(name, key)) << name << " off";
    }

    // Caps Lock counts as down while it is on.
    ASSERT_TRUE(press_once("Caps_Lock", Key::caps_lock));
    display.xdotool({"key", "a"});
    EXPECT_TRUE(eventually([] { return keys_to_text() == "A"; }));
    ASSERT_TRUE(press_once("Caps_Lock", Key::caps_lock));
    display.xdotool({"key", "a"});
    EXPECT_TRUE(eventually([] { return keys_to_text() == "a"; }));
}

TEST_P(RealWindow, ReadsMovesAndConfinesTheMouse) {
    point_at(30, 0);
    EXPECT_TRUE(mouse_reaches(30, 0));
    display.xdotool({"click", "3"});
    EXPECT_TRUE(eventually([&] { return mouse.clicks == mouse_button::right; }));

    mouse_warp(100, 50);
    // Read without running the loop, so the warp has to show in the very next reading.
    mouse = mouse_read();
    EXPECT_EQ(std::pair(mouse.x, mouse.y), std::pair(100, 50));

    mouse_confine(90, 110, 40, 60);
    // The pointer is sent beyond both limits and the reading stops at the far corner, (110, 60).
    point_at(310, 190);
    EXPECT_TRUE(mouse_reaches(110, 60));
    mouse_release();
    point_at(5, 6);
    EXPECT_TRUE(mouse_reaches(5, 6));
}

// The names become part of the test names, so they may hold only letters, digits and underscores
// and must differ.
INSTANTIATE_TEST_SUITE_P(
    Backends, RealWindow,
    testing::Values(WindowCase{.name = "sdl", .options = {"-gfx", "sdl"}},
                    WindowCase{.name = "rtw", .options = {"-gfx", "rtw", "-b"}, .letterbox = 20},
                    WindowCase{.name = "rtw_true_color",
                               .options = {"-gfx", "rtw", "-d", "24", "-z", "3"},
                               .zoom = 3,
                               .shows_palette_at_once = false}),
    [](const auto& info) { return info.param.name; });
