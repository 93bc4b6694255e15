// A game chosen in the browser after another plays as it would have played alone.
#include "graphics/slices/game_slices.h"
#include "menus/saves/save_slots.h"
#include "script/instance_stack.h"
#include "script/plot_strings.h"
#include "script/script_cache.h"
#include "script/timers.h"
#include "support/scratch.h"
#include "support/scripts.h"
#include "world/current_map.h"
#include "world/game_lifecycle.h"
#include "world/inventory.h"
#include "world/menu_stack.h"
#include "world/party.h"
#include "world/tags.h"
#include "world/vehicles.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int kept_tag = tag_count - 8; // beyond those that a reset clears

// Both are "game" inside, and their scripts share their ids.
GameDef first_game() {
    GameDef game = starter_game({"@.", ".."});
    game.title = "Kestrel";
    game.heroes[0].tags.have = kept_tag;
    // The commands leave marks in the traces that state() collects: a tag, a global, gold, items,
    // a timer, a slice, a string and a used save slot. The endless loop at the end keeps the
    // script alive, so the player quits while it is still running.
    game.gen[gen_word::new_game_script] =
        add_script(game, {.body = {
                              cmd("settag", 2, 1),
                              set(global(4000), 9),
                              cmd("getmoney", 500),
                              cmd("getitem", 0, 3),
                              cmd("addhero", 0),
                              cmd("settimer", 3, 900, 1, 0, 4, 0),
                              set(global(1), cmd("createrect", 30, 20, 0)),
                              cmd("setstringfromtable", 5, "Kestrel string"),
                              cmd("showstring", 5),
                              cmd("savemapstate", 0, 255),
                              cmd("saveinslot", 1),
                              while_(1, {cmd("wait", 1)}),
                          }});
    return game;
}

GameDef second_game() {
    GameDef game = starter_game({".@", ".."});
    game.title = "Beta";
    // Neither screen is skipped, since play_second() takes the title screen as its first scene and
    // presses Enter to leave it.
    set_preference(game, Preference::skip_title_screen, false);
    set_preference(game, Preference::skip_load_menu, false);
    // The string is shown last, so once "Beta string" is on the screen the container exists and
    // its handle is in global 2, where state() picks it up.
    game.gen[gen_word::new_game_script] =
        add_script(game, {.body = {cmd("wait", 2), set(global(2), cmd("createcontainer", 10, 10)),
                                   cmd("setstringfromtable", 1, "Beta string"), cmd("showstring", 1)}});
    return game;
}

// Only the words that are not 0, by index.
template <typename Words>
std::string describe_words(const Words& words) {
    // The words 0, 0, 5, 0, 9 give "2:5 4:9 ".
    std::string text;
    for (int index = 0; index < size_of(words); ++index)
        if (words[index] != 0)
            text += fmt::format("{}:{} ", index, words[index]);
    return text;
}

// Walks the siblings in a loop and their children by recursion, where a null child gives an empty
// text and ends the descent. A slice of type 1, 30 by 20, without children reads "(1 30x20 )".
// Positions are left out, so two trees that differ only in them read the same.
std::string describe_slices(const Slice* slice) {
    std::string text;
    for (; slice; slice = slice->NextSibling)
        text += fmt::format("({} {}x{} {})", static_cast<int>(slice->SliceType), slice->Width, slice->Height,
                            describe_slices(slice->FirstChild));
    return text;
}

// Whatever a game could have left behind for another.
std::map<std::string, std::string> state() {
    // The values are texts made at the moment of the call, so a snapshot can still be compared
    // after its game has ended.
    std::map<std::string, std::string> state;
    state["tags"] = describe_words(tags);
    state["globals"] = describe_words(global_vars);
    state["gold"] = fmt::format("{}", gold);
    state["party"] = fmt::format("{} {}", describe_words(party_slots), hero_names[0]);
    std::string items;
    for (const InventorySlot& slot : inventory)
        if (slot.used)
            items += fmt::format("{}x{} ", slot.item, slot.count);
    state["inventory"] = items;
    std::string strings;
    for (const PlotString& string : plotstrings)
        strings += fmt::format("[{} {}]", string.text, string.visible);
    state["strings"] = strings;
    std::string timers;
    for (const ScriptTimer& timer : script_timers)
        timers += fmt::format("[{} {} {}]", timer.count, timer.speed, timer.string_plus_one);
    state["timers"] = timers;
    std::string scripts;
    for (const ScriptInstance& instance : running_instances())
        scripts += fmt::format("{} ", instance.id);
    state["scripts"] = fmt::format("{} of {} loaded", scripts, loaded_script_count());
    state["slices"] = describe_slices(SliceTreeRoot.get());
    state["menus"] = fmt::format("{}", open_menus.size());
    state["map"] = fmt::format("{} {}", current_map, vehicle_state.active);
    state["saves"] = fmt::format("{}", count_used_save_slots());
    return state;
}

// From the browser: the title screen, then the map once the script has run, then back to the browser.
std::pair<std::vector<WindowLook>, std::map<std::string, std::string>> play_second(Play& game) {
    std::vector<WindowLook> scenes;
    // B brings the browser to the second game, as K does for the first one below, and Enter opens
    // it.
    game.press({Key::b, Key::enter});
    game.tick(3);
    scenes.push_back(window_look());
    game.press(Key::enter);
    EXPECT_TRUE(game.wait_for_text("Beta string", 20)) << game.text();
    scenes.push_back(window_look());
    // Taken before quitting, so that it describes the game in play and not what is left after it.
    const std::map<std::string, std::string> seen = state();

    game.press(Key::escape);
    EXPECT_TRUE(game.choose("Quit"));
    // The quit screen is answered by walking left to "Yes", which needs the key held down for a
    // while.
    game.hold(Key::left, 12);
    game.tick(3); // its title screen again
    game.press(Key::escape);
    EXPECT_TRUE(game.wait_for_text("VELDTARN wip", 20)) << game.text();
    // The third scene is the browser, so what the game leaves on the way out is compared too.
    scenes.push_back(window_look());
    return {scenes, seen};
}

TEST(SecondGame, PlaysAsItWouldAlone) {
    write_game(first_game(), "kestrel.rpgdir"); // played in place
    write_game(second_game(), "beta.rpg");
    std::pair<std::vector<WindowLook>, std::map<std::string, std::string>> alone;
    {
        // The block ends this run before the one that plays both games begins, and the first game
        // has not been played yet.
        Play game("");
        alone = play_second(game);
    }

    Play game("");
    game.press({Key::k, Key::enter});
    ASSERT_TRUE(game.wait_for_text("Kestrel string", 20)) << game.text();
    const std::map<std::string, std::string> left = state();
    // A trace that already matched would prove nothing about being cleared, so these must differ
    // while the first game runs. The menus and the map are not among them.
    for (const char* trace :
         {"tags", "globals", "gold", "party", "inventory", "strings", "timers", "scripts", "slices", "saves"})
        EXPECT_NE(left.at(trace), alone.second.at(trace)) << trace;
    game.press(Key::escape);
    ASSERT_TRUE(game.choose("Quit"));
    // The first game does not ask for a title screen, so quitting leads straight to the browser,
    // without the Escape that play_second() needs.
    game.hold(Key::left, 12);
    ASSERT_TRUE(game.wait_for_text("VELDTARN wip", 20)) << game.text();

    const auto [scenes, seen] = play_second(game);
    EXPECT_EQ(seen, alone.second);
    // The loop indexes both lists by the size of one, so unequal sizes have to stop the test here.
    ASSERT_EQ(scenes.size(), alone.first.size());
    for (int index = 0; index < size_of(scenes); ++index) {
        EXPECT_TRUE(scenes[index] == alone.first[index]) << "scene " << index;
    }
}

} // namespace
