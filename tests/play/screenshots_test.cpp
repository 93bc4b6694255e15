// Screenshots taken in play hold the picture in the window, whichever loop is running.
#include "battle/battle_loop.h"
#include "foundation/files.h"
#include "graphics/bmp.h"
#include "graphics/frame.h"
#include "support/play.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int always = -1;

// A title screen, and an NPC below the leader who talks of a shop that buys and sells.
GameDef game_with_shopkeeper() {
    GameDef game = starter_game({"@", "a"});
    set_preference(game, Preference::skip_title_screen, false);
    add(game.shops, {.shop = shop_offering("Corner", {ShopOption::buy, ShopOption::sell}),
                     .stuff = {{.name = "Stick", .id = 0}}});
    TextBox box = text_box_saying("Come in");
    box.shop = {always, 1};
    game.maps[0].npc_types[0].text_box = add(game.text_boxes, box);
    return game;
}

std::vector<std::uint8_t> pixels_of(const Frame& frame) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < frame.h; ++y)
        pixels.insert(pixels.end(), frame.image + y * frame.pitch, frame.image + y * frame.pitch + frame.w);
    return pixels;
}

// Compared as a truth, since a failure would otherwise print a whole picture.
bool screenshot_shows_the_window(Play& game) {
    const std::vector<std::uint8_t> shown = game.picture().pixels;
    game.press(Key::f12);
    const std::vector<std::string> shots = find_files(".", "*.bmp");
    const FrameRef shot = shots.size() == 1 ? bmp_load_indexed(shots[0]) : nullptr;
    for (const std::string& file : shots)
        delete_file_checked(file);
    return shot && pixels_of(*shot) == shown;
}

TEST(Screenshots, HoldWhatTheWindowShows) {
    Play game(game_with_shopkeeper());
    EXPECT_TRUE(screenshot_shows_the_window(game)) << "title";
    game.tick(5); // Any key leaves the title screen, the screenshot key too.
    EXPECT_TRUE(screenshot_shows_the_window(game)) << "map";

    game.press(Key::space);
    ASSERT_TRUE(game.advance_text_box());
    ASSERT_TRUE(game.wait_for_text("Corner"));
    EXPECT_TRUE(screenshot_shows_the_window(game)) << "shop";
    game.press(Key::enter);
    ASSERT_TRUE(game.wait_for_text("Money"));
    EXPECT_TRUE(screenshot_shows_the_window(game)) << "buying";
    game.press(Key::escape, 2);

    game.start([] { run_battle(0); });
    game.tick(2);
    EXPECT_TRUE(screenshot_shows_the_window(game)) << "battle";
}

} // namespace
