/*
 * Checks message boxes, notifications and error screens against a fake backend that counts the
 * pages shown and keeps the last palette it was given. Key strokes come in through the poll hook,
 * so the waits inside the tested calls end without a person. Calls that end the program run in the
 * child process of EXPECT_EXIT, so the hooks and keys set in the parent stay as they were.
 */
#include "foundation/clock.h"
#include "foundation/debug_log.h"
#include "graphics/error_screen.h"
#include "graphics/frame.h"
#include "graphics/hooks.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "support/fake_backend.h"
#include "support/scratch.h"
#include "support/virtual_clock.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

using testing::ExitedWithCode;
using testing::HasSubstr;

namespace {

// A player who hammers on the key.
void keep_tapping(Key key) {
    fake_backend.on_keys_polled = [key] {
        // Leaving out every other poll puts a gap between the strokes, so that each can count as a
        // new one.
        if (fake_backend.key_polls % 2 == 0)
            tap_key(key);
    };
}

TEST(MessageBoxes, WrapTheirTextAndCentreItsLines) {
    start_fake_graphics();
    centered_message_box(std::string(80, 'x'), 9, 0);
    // 80 characters break into lines of 37, 37 and 6. The expected picture is drawn by hand on
    // page 1 and compared with page 0 pixel by pixel.
    edgeboxstyle(5, 77, 310, 46, 2, 1);
    text_printedged(std::string(37, 'x'), 10, 85, 9, 1);
    text_printedged(std::string(37, 'x'), 10, 95, 9, 1);
    text_printedged(std::string(6, 'x'), 10, 105, 9, 1);
    EXPECT_TRUE(std::equal(page_frame(0)->image, page_frame(0)->row(screen_height), page_frame(1)->image));
}

TEST(MessageBoxes, NotificationsYieldToAnyKeyAndAreNoReasonToKeepTheLog) {
    start_fake_graphics();
    keep_tapping(Key::shift);
    notification("Saved");
    EXPECT_EQ(fake_backend.pages_shown, 1);
    EXPECT_THAT(logged(), HasSubstr("Saved"));
    end_debug_log();
    EXPECT_EQ(logged(), "");
}

TEST(ErrorScreen, ShowsInBuiltInColoursAndRestoresTheGamesWhenIgnored) {
    start_fake_graphics();
    const MasterPalette built_in = master_palette;
    MasterPalette faded;
    faded.fill(rgb(9, 0, 0));
    masterpal_set(faded);
    graphics_hooks.restore_game_colors = [] {
        ui_colors[ui_color::text] = 77;
        // An error raised while another is being handled must be neither logged nor shown, and
        // must not end the program although it is fatal.
        show_error_screen("a second one", ErrorKind::fatal);
    };
    keep_tapping(Key::space);
    advance_virtual_clock(60'000);

    for (int shown = 1; shown <= 2; ++shown) {
        const auto start = now_milliseconds();
        show_error_screen("bad lump");
        EXPECT_GE(now_milliseconds() - start, 200);
        EXPECT_EQ(fake_backend.pages_shown, shown);
        // On return the backend still holds the built-in colours of the error page, while
        // screen_palette is already back to the faded ones.
        EXPECT_EQ(fake_backend.palette, built_in);
        EXPECT_EQ(screen_palette, faded);
        EXPECT_EQ(ui_colors[ui_color::text], 77);
    }
    EXPECT_THAT(logged(), AllOf(HasSubstr("error: bad lump"), Not(HasSubstr("second"))));
}

TEST(ErrorScreen, EndsTheProgramWhenFatalOrOnEscapeOrWithoutGraphics) {
    EXPECT_EXIT(show_error_screen("too early"), ExitedWithCode(1), "");
    EXPECT_THAT(logged(), HasSubstr("error: too early"));

    start_fake_graphics();
    // Adding 40 tells the two ways out apart: 41 means the hook ran with code 1, where a plain
    // exit would give 1.
    graphics_hooks.shut_down_program = [](int code) { std::exit(40 + code); };
    keep_tapping(Key::escape);
    EXPECT_EXIT(show_error_screen("ignorable"), ExitedWithCode(41), "");
    keep_tapping(Key::space);
    EXPECT_EXIT(show_fatal_error_screen("fatal"), ExitedWithCode(41), "");
}

} // namespace
