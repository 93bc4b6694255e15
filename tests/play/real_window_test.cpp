// The program that the build makes, in a window on an X server of the test's own, worked by real keys.
#include "foundation/clock.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "game_builder/script_writer.h"
#include "graphics/planar_pictures.h"
#include "menus/saves/saving.h"
#include "support/child_process.h"
#include "support/scratch.h"
#include "support/virtual_display.h"
#include "world/hero_movement.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

const std::string game_title = "Night Walk";
constexpr int lamp_x = 4;

// A corridor that fits the screen, with a lamp at its end that saves the game, and a menu that quits. Nothing
// on the screen moves by itself.
GameDef corridor() {
    GameDef game = starter_game({"#######", "#@..a.#", "#######"});
    game.title = game_title;
    game.maps[0].npc_types[0].script =
        script_writer::add_script(game, {.name = "save", .body = {script_writer::cmd("pickslotandsave")}});
    MenuData& menu = game.menus[0];
    menu.item_list = {
        {.type = MenuItemType::special_screen, .subtype = static_cast<int>(SpecialScreen::quit)}};
    menu.translucent = false;
    SortMenuItems(menu);
    return game;
}

Color default_color(int index) {
    MasterPalette palette;
    default_master_palette(palette);
    return palette[index];
}

// The starter game's tile n is filled with colour n + 1 of the default palette.
Color floor_color() {
    return default_color(plain_tile::floor + 1);
}

constexpr int backdrop_color = 77;

// A battle at once, on a plain backdrop, with a foe who never acts.
GameDef battle_at_the_start() {
    GameDef game = starter_game({"@."});
    game.title = game_title;
    game.backdrops = {solid_artwork(picture_width, picture_height, backdrop_color)};
    game.gen[gen_word::new_game_script] =
        script_writer::add_script(game, {.name = "fight", .body = {script_writer::cmd("fightformation", 0)}});
    return game;
}

std::string program_path() {
    return path_join(program_folder(), "veldtarn");
}

class RunningProgram {
public:
    explicit RunningProgram(const std::vector<std::string>& command = {program_path()})
        : program_(start_child(command, scratch_path("veldtarn.err"))) {}

    ~RunningProgram() {
        if (!exit_code_ && program_.id > 0) {
            kill(program_.id, SIGKILL);
            std::ignore = wait_for_child(program_, longest_wait);
        }
    }

    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Waits for as long as the busiest machine could need.
    bool eventually(const std::function<bool()>& condition) {
        constexpr auto pause = std::chrono::milliseconds(20);
        const std::int64_t deadline = now_milliseconds() + longest_wait;
        while (!condition()) {
            if (now_milliseconds() > deadline)
                return false;
            std::this_thread::sleep_for(pause);
        }
        return true;
    }

    // Presses the key again and again until the program shows that it took it: the program may not have the
    // focus yet, and a screen passes over the keys of its first moments.
    bool press_until(const std::string& name, const std::function<bool()>& condition) {
        constexpr int presses_apart = 1000;
        std::int64_t next_press = 0;
        return eventually([&] {
            if (now_milliseconds() >= next_press) {
                key(name);
                next_press = now_milliseconds() + presses_apart;
            }
            return condition();
        });
    }

    bool window_titled(const std::string& title) {
        const std::optional<DisplayWindow> found = display.find_window(title);
        window = found.value_or(window);
        return found.has_value();
    }

    void key(const std::string& name) const { display.xdotool({"key", name}); }

    // The colour in the middle of a tile of the map, at the window's zoom of 2.
    Color tile_color(int x, int y) const {
        constexpr int zoom = 2;
        const auto middle = [](int tile) { return (tile * tile_size + tile_size / 2) * zoom; };
        return display.color_at(window, middle(x), middle(y));
    }

    Color color_at(int x, int y) const { return display.color_at(window, x, y); }

    std::optional<int> exit_code(int milliseconds) {
        if (!exit_code_)
            exit_code_ = wait_for_child(program_, milliseconds);
        return exit_code_;
    }

    std::string errors() const { return file_content(scratch_path("veldtarn.err")); }

    // What it printed, once it has ended.
    std::string output() const { return take_output(program_, '\0'); }

    VirtualDisplay display;
    DisplayWindow window;

private:
    static constexpr int longest_wait = 60'000;

    ChildProcess program_;
    std::optional<int> exit_code_;
};

} // namespace

TEST(TheProgram, OpensAGameFromTheBrowserThenWalksSavesAndQuitsByRealKeys) {
    write_game(corridor(), scratch_path("walk.rpg"));
    std::filesystem::create_directories(scratch_path("temp"));
    set_environment_value("SDL_AUDIODRIVER", "dummy");
    {
        RunningProgram program;
        ASSERT_TRUE(program.display.started()) << "Xvfb did not start";

        // The browser starts on the only game in the folder, and the window takes the game's title.
        ASSERT_TRUE(program.eventually([&] { return program.window_titled("."); })) << program.errors();
        program.display.focus(program.window);
        ASSERT_TRUE(program.press_until("Return", [&] { return program.window_titled(game_title); }))
            << program.errors();
        program.display.focus(program.window);

        // Two steps east.
        const auto hero_at = [&](int x) {
            for (int tile = 1; tile < lamp_x; ++tile)
                if ((program.tile_color(tile, 1) == floor_color()) == (tile == x))
                    return false;
            return true;
        };
        ASSERT_TRUE(program.eventually([&] { return hero_at(1); }));
        for (const int x : {2, 3}) {
            ASSERT_TRUE(program.press_until("Right", [&] { return !hero_at(x - 1); })) << "no step to " << x;
            ASSERT_TRUE(program.eventually([&] { return hero_at(x); })) << "no step to " << x;
        }

        // The lamp offers the slots, with Cancel chosen.
        const auto changes_at = [&](int x, int y) {
            return [&program, x, y, before = program.color_at(x, y)] {
                return program.color_at(x, y) != before;
            };
        };
        constexpr int middle_x = 320, middle_y = 200, first_slot_y = 90;
        ASSERT_TRUE(program.press_until("Return", changes_at(middle_x, middle_y)));
        ASSERT_TRUE(program.press_until("Down", changes_at(middle_x, first_slot_y)));
        ASSERT_TRUE(program.press_until(
            "Return", [] { return std::filesystem::exists(scratch_path("walk.saves/0.rsav")); }));

        // Quit by walking to "Yes", and leave the browser that comes back.
        ASSERT_TRUE(program.eventually([&] { return hero_at(lamp_x - 1); }));
        ASSERT_TRUE(program.press_until("Escape", changes_at(middle_x, middle_y)));
        ASSERT_TRUE(program.press_until("Return", changes_at(middle_x, middle_y)));
        program.display.xdotool({"keydown", "Left"});
        ASSERT_TRUE(program.eventually([&] { return !program.window_titled(game_title); }));
        program.display.xdotool({"keyup", "Left"});
        EXPECT_TRUE(program.press_until("Escape", [&] { return program.exit_code(0).has_value(); }));
        EXPECT_EQ(program.exit_code(0), 0) << program.errors();
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch_path("temp")));

    // The save holds the walk.
    Play game(scratch_path("walk.rpg"));
    load_slot(game, 0);
    EXPECT_EQ(leader_tile(), (MapPoint{3, 1}));
}

// A map whose lump claims eight layers of the largest size, and holds them as a file of a terabyte that takes
// no disk. Where memory cannot hold them, the program shows an error screen and ends in order.
TEST(TheProgram, EndsAsAFatalErrorWhenMemoryRunsOut) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer cannot run within a limit of address space";
#endif
    const std::string folder = scratch_path("huge.rpgdir");
    write_game(corridor(), folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".t00") {
            constexpr int largest_side = 32678;
            put_file(entry.path(), std::string(7, '\0') + word_bytes({largest_side, largest_side}));
            std::filesystem::resize_file(entry.path(), std::uintmax_t{1} << 40);
        }
    }
    std::filesystem::create_directories(scratch_path("temp"));
    set_environment_value("SDL_AUDIODRIVER", "dummy");

    constexpr std::string_view address_space = "--as=2147483648";
    RunningProgram program({"prlimit", std::string(address_space), program_path(), folder});
    ASSERT_TRUE(program.display.started()) << "Xvfb did not start";
    ASSERT_TRUE(program.eventually([&] { return program.window_titled(game_title); })) << program.errors();
    program.display.focus(program.window);
    ASSERT_TRUE(program.press_until("Return", [&] { return program.exit_code(0).has_value(); }))
        << program.errors();
    EXPECT_EQ(program.exit_code(0), 1) << program.errors();
    EXPECT_THAT(program.output(), testing::HasSubstr("error: Out of memory"));
    EXPECT_TRUE(std::filesystem::is_empty(scratch_path("temp")));
}

class PausedBattle : public testing::TestWithParam<std::string> {};

// Num Lock counts as down while its light is on, and the banner waits for a key to be pressed.
TEST_P(PausedBattle, ResumesAtTheNextPressOfNumLock) {
    write_game(battle_at_the_start(), scratch_path("fight.rpg"));
    set_environment_value("SDL_AUDIODRIVER", "dummy");
    RunningProgram program({program_path(), "-gfx", GetParam(), scratch_path("fight.rpg")});
    ASSERT_TRUE(program.display.started()) << "Xvfb did not start";
    ASSERT_TRUE(program.eventually([&] { return program.window_titled(game_title); })) << program.errors();
    program.display.focus(program.window);

    // Keys pressed while the battle fades in are dropped. Her command menu comes up long after.
    const auto shows_backdrop = [&](int x, int y) {
        return program.color_at(x, y) == default_color(backdrop_color);
    };
    constexpr int menu_x = 600, menu_y = 50;
    ASSERT_TRUE(program.eventually([&] {
        return shows_backdrop(20, 300) && !shows_backdrop(menu_x, menu_y);
    })) << program.errors();

    // The banner dims the battle with a pattern of dots, which breaks up the plain backdrop.
    const auto paused = [&] { return !shows_backdrop(20, 300) || !shows_backdrop(22, 300); };
    for (const bool pausing : {true, false, true, false}) {
        program.key("Num_Lock");
        EXPECT_TRUE(program.eventually([&] { return paused() == pausing; }))
            << (pausing ? "no pause" : "no resumption");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PausedBattle, testing::Values("sdl", "rtw"),
                         [](const auto& info) { return info.param; });
