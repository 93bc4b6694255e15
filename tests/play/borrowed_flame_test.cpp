// The sample game, played by keys from its title to its ending, as a player would.
#include "graphics/font.h"
#include "graphics/pages.h"
#include "graphics/ui_colors.h"
#include "menus/saves/save_slots.h"
#include "play/reference_pictures.h"
#include "play/sample_player.h"
#include "sample_game/catalog.h"
#include "support/scratch.h"
#include "world/current_map.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/party.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/vehicles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

using namespace sample;

// The heroes need this level to see Vesper off.
constexpr int strong_enough = 5;

// Where the party keeps its heroes, and Wren her things.
constexpr int wren_slot = 0;
constexpr int puddock_slot = 1;
constexpr int coat_place = weapon_slot + 1;

class Player : public SamplePlayer {
public:
    using SamplePlayer::SamplePlayer;

    // Turns toward someone, and speaks.
    void talk(Key toward) {
        game.press(toward);
        game.press(Key::enter);
    }

    // Takes whole steps, waiting for anyone who stands in the way, and fights whatever attacks on the way.
    void walk(Key arrow, int steps) {
        constexpr int tries = 20;
        for (int step = 0; step < steps; ++step) {
            const MapPoint start = leader_tile();
            for (int attempt = 0; attempt < tries && leader_tile() == start; ++attempt) {
                fight();
                game.walk(arrow);
                if (leader_tile() == start)
                    game.tick(5);
            }
            ASSERT_NE(leader_tile(), start) << "blocked on map " << current_map;
        }
        game.tick();
        fight();
    }

    // Walks a path: each leg is an arrow and its number of steps.
    void walk(std::initializer_list<std::pair<Key, int>> legs) {
        for (const auto& [arrow, steps] : legs) {
            walk(arrow, steps);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }

    // Strikes at whatever comes first, and reads on to the end.
    void fight() {
        constexpr int longest_battle = 3000;
        for (int frame = 0; frame < longest_battle && in_battle(); frame += 3) {
            game.press(Key::enter);
            game.tick(2);
        }
    }

    // Puddock soaks her while he has the magic for it, which is her weakness; Wren strikes.
    void fight_vesper() {
        int splashes = hero_states[puddock_slot].cur[Stat::mp] / mp_for_a_splash;
        constexpr int longest_battle = 3000;
        for (int frame = 0; frame < longest_battle && in_battle(); frame += 3) {
            if (splashes > 0 && battle_menu_shows("Pondcraft")) {
                --splashes;
                game.press({Key::down, Key::enter});  // his spells
                game.press({Key::enter, Key::enter}); // the first, at the only foe
            } else {
                game.press(Key::enter);
                game.tick(2);
            }
        }
    }

    // The heroes' names and health stand along the top of a battle, and then what they won; on the map only
    // the lamp's gauge does.
    bool in_battle() const {
        constexpr int strip_height = 60;
        const auto at_the_top = [this](std::string_view text) {
            return part_shows(0, 0, screen_width, strip_height, text);
        };
        return !at_the_top("Oil") &&
               (at_the_top("Wren") || at_the_top("Puddock") || at_the_top("Found") || at_the_top("Gained"));
    }

    // The menu of the hero whose turn it is stands in the top right corner.
    bool battle_menu_shows(std::string_view command) const {
        constexpr int corner_width = 120, corner_height = 40;
        return part_shows(screen_width - corner_width, 0, corner_width, corner_height, command);
    }

private:
    static constexpr int mp_for_a_splash = 3;

    // Reading a corner of the picture is quick enough for every frame.
    bool part_shows(int left, int top, int width, int height, std::string_view text) const {
        const ShownPicture& whole = game.picture();
        ShownPicture part{.width = width, .height = height};
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                part.pixels.push_back(whole.at(x, y));
        return find_screen_text(part, *fonts[plain_font].layer[Font::body], text).has_value();
    }
};

bool riding_the_boat() {
    return vehicle_state.active;
}

int lines_logged(std::string_view text) {
    const std::string log = logged();
    int lines = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++lines;
    return lines;
}

} // namespace

TEST(TheBorrowedFlame, IsPlayedFromItsTitleToItsEnding) {
    const std::string game_file = sample_game_file();
    {
        Player wren(game_file);
        wren.game.press(Key::enter);

        // The opening scene: Vesper takes the flame, and Gran asks for help.
        wren.read_until("Of course!");
        EXPECT_TRUE(looks_as_before(wren.game, "gran_asks"));
        wren.game.press(Key::enter);
        wren.read_to_the_end();
        EXPECT_TRUE(tag_is_set(tag::wren_is_eager));
        EXPECT_EQ(gold, 90);
        EXPECT_EQ(carried(item::button), 1);

        // Walk to the store.
        wren.walk({{Key::right, 1}, {Key::up, 4}, {Key::left, 9}, {Key::up, 1}});
        ASSERT_EQ(current_map, place::store);

        // Buy a hook and an oilskin.
        wren.walk(Key::up, 3);
        wren.talk(Key::up);
        wren.read_until("Buy");
        wren.game.press({Key::enter, Key::enter});
        EXPECT_TRUE(wren.game.shows("Purchased Hook"));
        wren.game.press({Key::down, Key::enter});
        EXPECT_TRUE(wren.game.shows("Purchased Oilskin"));
        wren.game.press(Key::escape, 2);
        EXPECT_EQ(gold, 90 - 40 - 25);

        // Wear them.
        wren.game.tick(3);
        wren.game.press(Key::escape);
        ASSERT_TRUE(wren.game.choose("Equip"));
        wren.game.press(
            {Key::enter, Key::enter, Key::down, Key::enter, Key::enter, Key::escape, Key::escape});
        EXPECT_EQ(equipment[wren_slot][weapon_slot], item::hook + 1);
        EXPECT_EQ(equipment[wren_slot][coat_place], item::oilskin + 1);
        EXPECT_EQ(carried(item::hook) + carried(item::oilskin), 0);

        // Walk to the inn, and hire Sir Puddock for the button.
        wren.walk({{Key::down, 4}, {Key::right, 16}, {Key::up, 1}});
        ASSERT_EQ(current_map, place::inn);
        wren.walk({{Key::up, 3}, {Key::right, 2}});
        wren.talk(Key::up);
        wren.read_until("Joins for Button");
        wren.game.press(Key::enter);
        EXPECT_EQ(party_slots[puddock_slot], hero::puddock + 1);
        EXPECT_EQ(carried(item::button), 0);

        // Rest at the inn.
        wren.walk(Key::left, 5);
        wren.talk(Key::up);
        wren.read_until("THE INN COSTS 5 Pennies");
        wren.game.press(Key::enter);
        EXPECT_EQ(gold, 20);

        // Walk down to Perch on the jetty, and borrow his boat.
        wren.walk({{Key::right, 3},
                   {Key::down, 4},
                   {Key::left, 7},
                   {Key::down, 5},
                   {Key::left, 1},
                   {Key::down, 5}});
        wren.talk(Key::down);
        wren.read_until("Aye aye!");
        wren.game.press(Key::enter);
        wren.read_to_the_end();
        EXPECT_TRUE(tag_is_set(tag::boat_lent));

        // Walk east to the tarn, and board the boat at the landing.
        wren.walk({{Key::up, 5}, {Key::right, 13}});
        ASSERT_EQ(current_map, place::tarn);
        wren.walk({{Key::down, 1}, {Key::right, 6}, {Key::up, 1}, {Key::right, 1}});
        wren.talk(Key::right);
        ASSERT_TRUE(wren.game.wait_until([] { return riding_the_boat() && leader_is_still(); }, 40));

        // Sail north-east, go ashore, and walk into the cave.
        wren.walk({{Key::up, 5}, {Key::right, 4}});
        EXPECT_TRUE(looks_as_before(wren.game, "sailing"));
        wren.walk(Key::right, 4);
        wren.talk(Key::up);
        ASSERT_TRUE(wren.game.wait_until([] { return !riding_the_boat(); }, 40));
        wren.walk(Key::up, 3);
        ASSERT_EQ(current_map, place::cave);

        // Fight along the cave's passages until both heroes have grown.
        wren.walk({{Key::up, 3},
                   {Key::left, 3},
                   {Key::up, 1},
                   {Key::left, 2},
                   {Key::up, 4},
                   {Key::right, 2},
                   {Key::up, 1},
                   {Key::right, 1},
                   {Key::up, 2},
                   {Key::right, 5},
                   {Key::down, 2},
                   {Key::right, 6}});
        for (int round = 0; round < 20 && hero_states[puddock_slot].lev < strong_enough; ++round) {
            wren.walk({{Key::left, 5}, {Key::right, 5}});
        }
        ASSERT_GE(hero_states[wren_slot].lev, strong_enough);
        ASSERT_GE(hero_states[puddock_slot].lev, strong_enough);
        EXPECT_GT(gold, 20);

        // Rest and save at the waylamp.
        wren.walk(Key::up, 3);
        wren.talk(Key::right);
        ASSERT_TRUE(wren.game.wait_until([] { return textbox_waiting; }));
        wren.game.press(Key::enter);
        ASSERT_TRUE(wren.game.wait_for_text("CANCEL", 5));
        wren.game.press({Key::down, Key::enter});
        EXPECT_TRUE(save_slot_used(0));
        for (const int slot : {wren_slot, puddock_slot})
            EXPECT_EQ(hero_states[slot].cur[Stat::hp], hero_states[slot].max[Stat::hp]);

        // Quit to the title, and leave the program.
        wren.game.press(Key::escape);
        ASSERT_TRUE(wren.game.choose("Quit"));
        wren.game.hold(Key::left, 11);
        wren.game.tick(20);
        wren.game.press(Key::escape);
        EXPECT_EQ(wren.game.wait_for_exit(10), 0);
    }

    // Start again, and load the game.
    Player wren(game_file);
    wren.game.press(Key::enter);
    ASSERT_TRUE(wren.game.shows("Level 5")) << wren.game.text();
    wren.game.press(Key::enter);
    ASSERT_EQ(current_map, place::cave);
    EXPECT_EQ(hero_states[puddock_slot].lev, strong_enough);

    // Beat the boss.
    wren.walk({{Key::left, 1}, {Key::up, 3}});
    wren.talk(Key::up);
    wren.read_until("Have at you, madam!");
    wren.game.press(Key::enter);
    ASSERT_TRUE(wren.game.wait_until([&] { return wren.battle_menu_shows("Strike"); }, 100));
    EXPECT_TRUE(looks_as_before(wren.game, "vesper"));
    wren.fight_vesper();
    wren.read_until("Enough! Take it, then.");

    // The flame comes home, and the tale ends.
    wren.read_until("And in spring, five small moths");
    EXPECT_TRUE(looks_as_before(wren.game, "the_end"));
    EXPECT_FALSE(tag_is_set(tag::flame_gone));
    wren.game.press(Key::enter);
    wren.game.tick(5);
    wren.game.press(Key::enter);
    wren.game.tick(20);
    EXPECT_TRUE(looks_as_before(wren.game, "title"));

    // Load the game once more, and quit with the arrow still held as the box closes: its repeat starts the
    // title at once, and the load menu comes up over the title's picture as it did at the start.
    wren.game.press(Key::enter);
    ASSERT_TRUE(wren.game.shows("Level 5")) << wren.game.text();
    wren.game.press(Key::enter);
    ASSERT_EQ(current_map, place::cave);
    wren.game.tick(3);
    wren.game.press(Key::escape);
    ASSERT_TRUE(wren.game.choose("Quit"));
    wren.game.hold(Key::left, 20);
    ASSERT_TRUE(wren.game.shows("Level 5")) << wren.game.text();
    EXPECT_TRUE(looks_as_before(wren.game, "loading_after_quitting"));
    EXPECT_EQ(lines_logged("trying to draw null frame"), 0);
}

TEST(TheBorrowedFlame, NamesTheTagsOfItsStoryInTheOverlay) {
    SamplePlayer wren(sample_game_file());
    wren.game.press(Key::enter);
    wren.read_until("Of course!");
    wren.game.press(Key::enter);
    wren.read_to_the_end();

    wren.game.press(Key::f4);
    wren.game.tick(90); // five seconds
    const std::optional<ScreenText> eager = wren.game.find("3  Wren is eager");
    ASSERT_TRUE(eager) << wren.game.text();
    EXPECT_EQ(eager->color, ui_colors[ui_color::highlight]);
    EXPECT_TRUE(wren.game.shows("6  Boat wanted"));
    EXPECT_EQ(lines_logged("File not found"), 0);
}
