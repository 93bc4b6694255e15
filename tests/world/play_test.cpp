// The harness itself, where the other tests would not show a fault in it.
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "support/play.h"
#include "world/main_loop.h"
#include "world/party.h"

#include <gmock/gmock.h>

namespace {

// A started function runs its own loop, and the harness lends it ticks and keys until it returns.
// It is busy while waiting for Enter; afterwards a tick belongs to the main loop again and shows
// exactly one page.
TEST(Play, GivesKeysToAStartedFunctionUntilItReturns) {
    Play game(starter_game({"@"}));
    std::string name;
    game.start([&] {
        while (!pressed(Key::enter)) {
            setwait(tick_ms);
            pollkeys();
            edit_string_with_keys(name, 20);
            page_fill(vpage);
            text_print("Name: " + name, 30, 40, vpage);
            page_present(vpage);
            dowait();
        }
    });
    EXPECT_TRUE(game.shows("Name:"));
    game.type("Anna 2");
    EXPECT_EQ(game.text(), "Name: Anna 2\n");
    EXPECT_TRUE(game.busy());
    game.press(Key::enter);
    EXPECT_FALSE(game.busy());

    const int pages = fake_backend.pages_shown;
    game.tick();
    EXPECT_EQ(fake_backend.pages_shown, pages + 1);
}

TEST(Play, FindsOnlyTheTextThatIsThere) {
    Play game(starter_game({"@"}));
    show_value_line = "Exit: 100 HP, axb";
    game.tick();
    const ScreenText found = game.find("100 HP").value();
    EXPECT_EQ(std::tuple(found.x, found.y, found.color), std::tuple(49, 191, ui_colors[ui_color::text]));
    // Each text is a near miss: a wrong first letter, another case, letters O for zeros, a doubled
    // space, and a blank where an x stands. The empty text must not be found either, although a
    // plain substring search would find it anywhere.
    for (const char* absent : {"Fxit", "exit", "1OO", "100  HP", "a b", ""})
        EXPECT_FALSE(game.shows(absent)) << absent;
    EXPECT_FALSE(game.wait_for_text("Never", 10));
}

} // namespace
