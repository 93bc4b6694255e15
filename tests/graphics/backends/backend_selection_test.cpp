/*
 * Tests how a graphics backend is chosen, loaded and started, and how its input reaches the
 * keyboard, mouse and joystick functions. Options are parsed first, then gfxlayer_init() walks the
 * backend order until one starts, and the fixture closes the layer again. SDL's dummy video driver
 * stands in for a display. Cases that end the program, or whose settings would linger, run in the
 * child process of a death test and report through its exit code and standard error.
 */
#include "foundation/clock.h"
#include "graphics/backends/backend_selection.h"
#include "graphics/backends/backend_table.h"
#include "graphics/graphics_layer.h"
#include "graphics/hooks.h"
#include "graphics/input/joystick.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/mouse.h"
#include "graphics/pages.h"
#include "graphics/window.h"
#include "support/scratch.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <unistd.h>

using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;

namespace {

// The driver has to be in the environment before a test calls gfxlayer_init(), hence the
// constructor. The aliases below share this fixture and merely give the suites their names.
struct Windowless : testing::Test {
    Windowless() { set_environment_value("SDL_VIDEODRIVER", "dummy"); }
    ~Windowless() override { gfxlayer_close(); }
};

using BackendSelection = Windowless;
using ExternalBackend = Windowless;
using PollingThread = Windowless;
using SdlBackend = Windowless;

// Loading fills in this very object, so the tests read library and needs_polling_thread back from
// it.
GfxBackendEntry tiny{.name = "tiny"};

void take_options(const std::vector<std::string>& words) {
    const std::vector<OptionHandler> handlers = {gfx_parse_option, gfx_backend_option};
    parse_commandline(words, handlers);
}

// Death tests see only the standard error stream.
void start_with_output_as_errors(const std::vector<std::string>& words) {
    // Comes before the options, since a bad backend name may already end the program there.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    take_options(words);
    gfxlayer_init();
}

// Needs a started backend: SDL has no video surface until a mode is set.
std::string screen_mode() {
    const SDL_Surface* screen = SDL_GetVideoSurface();
    return std::to_string(screen->w) + 'x' + std::to_string(screen->h);
}

// SDL copies the event into its queue, so the local may go away. Processing it at once lets a test
// look at the result without showing a page.
void push_event(SDL_Event event) {
    SDL_PushEvent(&event);
    gfx_backend_procs.io_waitprocessing();
}

void push_key(SDLKey symbol, SDLMod modifiers = KMOD_NONE) {
    push_event(
        {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = symbol, .mod = modifiers}}});
}

} // namespace

TEST_F(BackendSelection, FallsBackToSdlWithoutTheExternalLibrary) {
    gfxlayer_init();
    EXPECT_EQ(gfx_backend_name, "sdl");
    EXPECT_THAT(gfx_backend_description,
                testing::MatchesRegex(R"re(gfx_sdl "SDL 1\.2\.[0-9]+ \([0-9]+ joysticks\)")re"));
}

TEST_F(BackendSelection, HonoursALateChoiceAtStartUp) {
    take_options({"-w", "-gfx", "rtw"});
    // The help still speaks for sdl although rtw already heads the order; rtw takes over in
    // gfxlayer_init().
    EXPECT_EQ(gfx_backend_help().name, "sdl");
    EXPECT_THAT(gfx_backend_order,
                ElementsAre(testing::Field(&GfxBackendEntry::name, "rtw"),
                            testing::Field(&GfxBackendEntry::name, "directx"), testing::_));
    gfxlayer_init();
    EXPECT_EQ(gfx_backend_description, "gfx_rtw \"8bpp, dummy driver\"");
    EXPECT_EQ(gfx_backend_option("z", "3"), 0);
}

TEST_F(BackendSelection, FailsWithExitCodeOne) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"directx", "gfx_directx could not be loaded!"},
        {"allegro", "gfx_allegro support is not enabled in this build"},
        {"foo", "\"foo\" is not a valid graphics backend"},
        {"rtw", "No working graphic backend!"}};
    // With no usable video driver the sdl fallback fails as well, so the valid name rtw ends in
    // "No working graphic backend!".
    set_environment_value("SDL_VIDEODRIVER", "none such");
    for (const auto& [name, message] : cases) {
        const std::vector<std::string> words = {"-gfx", name};
        EXPECT_EXIT(start_with_output_as_errors(words), ExitedWithCode(1), message);
    }
    // This process has not started the layer itself, so the message comes from one of the
    // children.
    EXPECT_THAT(logged(), HasSubstr("Can't start SDL (video): "));
}

TEST_F(BackendSelection, SizesTheWindowByTheOptions) {
    // Settings last for the life of a process, so each case gets its own.
    const auto report_mode = [](const std::vector<std::string>& words) {
        start_with_output_as_errors(words);
        // Prints the mode and the number of words no option took: "-s game.rpg" leaves the file
        // name, so 1.
        std::fprintf(stderr, "[%s, %zu left]", screen_mode().c_str(), cmdline_args.size());
        gfxlayer_close();
        std::exit(0);
    };
    // Zoom 3 gives 320 * 3 by 200 * 3, while 5 is refused and the usual 2 stays. A border at zoom
    // 2 adds 40 rows, making 440. Zoom 1 has 240 rows without being asked, and at zoom 4 the
    // border option adds none.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-z", "3"}, "960x600, 0 left"},
        {{"-z", "5"}, "640x400, 0 left"},
        {{"-s", "game.rpg"}, "640x400, 1 left"},
        {{"-gfx", "rtw", "-b"}, "640x440, 0 left"},
        {{"-gfx", "rtw", "-b", "0", "-zoom", "1"}, "320x200, 0 left"},
        {{"-gfx", "rtw", "-z", "1", "-d", "32"}, "320x240, 0 left"},
        {{"-gfx", "rtw", "-z", "4", "-border"}, "1280x800, 0 left"}};
    for (const auto& [words, mode] : cases)
        EXPECT_EXIT(report_mode(words), ExitedWithCode(0), mode);
}

TEST_F(ExternalBackend, FillsTheTableAndLeavesMissingProceduresHarmless) {
    tiny.library_name = "gfx_tiny_input";
    gfx_prefer(tiny);
    gfxlayer_init();
    EXPECT_EQ(gfx_backend_description, "gfx_tiny \"tiny and well\"");
    EXPECT_FALSE(tiny.needs_polling_thread);
    page_present(0);
    window_caption_set("Game");
    mouse_confine(0, 9, 0, 9);
    // The library runs in this process, so it can hand back the title it was given through an
    // environment variable.
    EXPECT_EQ(environment_value("TINY_TITLE"), "Game");
    EXPECT_FALSE(mouse_capture_wanted());
}

TEST_F(ExternalBackend, IsPassedOverForAWrongVersionOrAFailedStart) {
    gfx_prefer(tiny);
    set_environment_value("TINY_VERSION", "2");
    // With first_only the search does not move on to sdl, so the refusal shows in the return
    // value.
    EXPECT_FALSE(gfx_load_first(BackendSearch::first_only));
    EXPECT_THAT(logged(), HasSubstr("gfx_version: does not support v1--reports v2"));

    // Version 3 passes the check, so this time the start itself fails. The library must then be
    // let go before sdl is tried.
    set_environment_value("TINY_VERSION", "3");
    set_environment_value("TINY_FAILURE", "no luck");
    gfxlayer_init();
    EXPECT_THAT(logged(), HasSubstr("no luck"));
    EXPECT_FALSE(tiny.library);
    EXPECT_EQ(gfx_backend_name, "sdl");
}

TEST_F(ExternalBackend, IsNeverTakenFromTheCurrentFolder) {
    // A real library under a name from the backend order. A dummy file would fail to load wherever
    // it was looked for, and the test would pass without proving anything.
    put_file(scratch_path("gfx_directx.so"), file_content(program_folder() + "/gfx_tiny.so"));
    gfxlayer_init();
    EXPECT_EQ(gfx_backend_name, "sdl");
}

TEST_F(PollingThread, CatchesAPressAndAClickBetweenTwoTicks) {
    gfx_prefer(tiny);
    gfxlayer_init();
    ASSERT_TRUE(tiny.needs_polling_thread);
    const auto samples_taken = [] { return joystick_raw(0)->x; };
    // The joystick's x serves as the count of samples, so the loop ends once the polling thread
    // has looked at least three times, all before the first pollkeys().
    while (samples_taken() < 3) {
        page_present(0);
        sleep_milliseconds(1);
    }
    pollkeys();
    EXPECT_EQ(keystate(Key::space), key_bit::pressed | key_bit::just_struck);
    const MouseReading mouse = mouse_read();
    EXPECT_EQ(mouse.clicks, mouse_button::right);
    EXPECT_EQ(mouse.buttons, mouse_button::right);

    // The press was over before the first poll, so it is reported once and then gone.
    pollkeys();
    EXPECT_EQ(keystate(Key::space), 0);
    EXPECT_EQ(mouse_read().buttons, 0);
}

TEST_F(SdlBackend, TurnsEventsIntoKeysClicksAndSizes) {
    gfxlayer_init();
    push_key(SDLK_KP8);
    push_key(SDLK_RCTRL);
    // Has no key of its own here and must not end up in slot 0, which is checked below.
    push_key(SDLK_WORLD_0);
    push_event({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT}});
    push_event({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = 200}});
    pollkeys();
    EXPECT_EQ(keystate(105), 6);
    EXPECT_EQ(keystate(29), 6);
    EXPECT_EQ(keystate(0), 0);
    EXPECT_EQ(mouse_read().clicks, mouse_button::right);
    EXPECT_FALSE(joystick_raw(8));

    window_toggle_resizing();
    // At zoom 2 a width of 101 is 50.5 page pixels and 103 is 51.5. Halves go to the even
    // neighbour, 50 and 52, so the windows are 100 and 104 wide. A size of 0 or 1 still leaves a
    // page of one pixel, hence 2x2.
    for (const auto& [w, h, mode] : {std::tuple{101, 41, "100x40"}, {103, 43, "104x44"}, {0, 1, "2x2"}}) {
        push_event({.resize = {.type = SDL_VIDEORESIZE, .w = w, .h = h}});
        page_present(0);
        page_present(0);
        EXPECT_EQ(screen_mode(), mode);
    }

    push_key(SDLK_RETURN, KMOD_LALT);
    EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    push_key(SDLK_F4, KMOD_RALT);
    // The event has been processed, but the request to close takes effect in pollkeys(), which
    // ends the program.
    EXPECT_EQ(keystate(Key::close_request), 0);
    EXPECT_EXIT(pollkeys(), ExitedWithCode(0), "");
}

TEST_F(SdlBackend, LeavesInGoodOrderWhenAPageCannotBeEnlarged) {
    gfxlayer_init();
    graphics_hooks.shut_down_program = [](int) { gfxlayer_close(); };
    const std::vector<std::uint8_t> too_wide(10'000);
    EXPECT_EXIT(
        (dup2(STDERR_FILENO, STDOUT_FILENO), gfx_backend_procs.gfx_showpage(too_wide.data(), 10'000, 1)),
        ExitedWithCode(1), "Failed to allocate page wrapping surface");
}
