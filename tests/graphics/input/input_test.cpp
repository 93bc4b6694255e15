/*
 * Drives the keyboard, mouse, player controls and joystick code through a fake backend and checks
 * the states they report tick by tick. A test first changes the fake devices, then polls, and only
 * then reads key or control states, because a change is seen at the next poll. Key and control
 * states are sums of bits: 1 for down, 2 for pressed, which also comes with repeats, and 4 for
 * new. Calibration replays a scripted joystick through the same poll hook.
 */
#include "foundation/os_services.h"
#include "graphics/hooks.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/mouse.h"
#include "graphics/input/player_controls.h"
#include "graphics/window.h"
#include "support/fake_backend.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <csignal>

using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;

namespace {

// The enabling hook sets this and the query hook returns it, so a test can see here whether the
// code under test switched the joystick on.
bool joystick_switch = false;

// Sets up the fake graphics before each test. The aliases below give the tests separate suite
// names while they share this one class, as TEST_F requires a single fixture class per suite.
struct Input : testing::Test {
    Input() {
        start_fake_graphics();
        graphics_hooks.joystick_enabled = [] { return joystick_switch; };
        graphics_hooks.enable_joystick = [] { joystick_switch = true; };
    }
};

using Keyboard = Input;
using Mouse = Input;
using Controls = Input;
using Joystick = Input;

// Holds the key for 20 polls and lists the ticks, counted from 1, at which it reads as pressed.
// The release at the end makes the next call with the same key start with a fresh press.
std::vector<int> ticks_with_press(Key key, int rate) {
    std::vector<int> ticks;
    hold_key(key);
    for (int tick = 1; tick <= 20; ++tick) {
        pollkeys();
        if (keystate(key, 0, rate) & key_bit::pressed)
            ticks.push_back(tick);
    }
    release_key(key);
    return ticks;
}

// All the taps land before one poll, so the keys count as struck together in the same tick. This
// is how the tests enter key combinations.
void poll_with(std::initializer_list<Key> keys) {
    for (const Key key : keys)
        tap_key(key);
    pollkeys();
}

// Puts the reading on the second joystick and leaves it there for all the ticks, noting the
// control's state after each. The controls are read once per poll, since their repeats depend on
// the number of ticks.
std::vector<int> control_over_ticks(Control control, int ticks, JoystickReading stick) {
    fake_backend.joysticks[1] = stick;
    detect_joysticks();
    std::vector<int> states;
    for (int tick = 0; tick < ticks; ++tick) {
        pollkeys();
        read_player_controls();
        states.push_back(control_flag(control));
    }
    return states;
}

} // namespace

TEST_F(Keyboard, RepeatsAHeldKeyAfterEightTicks) {
    EXPECT_THAT(ticks_with_press(Key::a, 0),
                ElementsAre(1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
    // With a rate of 3 the repeats fall on the multiples of three after the delay, so the first
    // comes at tick 9 and not at 8. Caps lock does not repeat at all.
    EXPECT_THAT(ticks_with_press(Key::a, 3), ElementsAre(1, 9, 12, 15, 18));
    EXPECT_THAT(ticks_with_press(Key::caps_lock, 0), ElementsAre(1));
}

TEST_F(Keyboard, ReportsAKeyStruckBetweenTicksAsNewButNotDown) {
    hold_key(Key::right_shift);
    release_key(Key::right_shift);
    pollkeys();
    // 6 is 4 + 2, new and pressed without the down bit, as the key was up again by the time of the
    // poll. The right shift key is also reported under the general shift code.
    EXPECT_EQ(keystate(Key::shift), 6);
    key_forget(Key::shift);
    EXPECT_EQ(keystate(Key::shift), 0);
    for (const int code : {-2, 128, 1'000'000}) {
        key_forget(code);
        EXPECT_EQ(keystate(code), 0);
    }
}

TEST_F(Keyboard, LetsTheFirstRepeatingArrowSetThePaceOfAll) {
    hold_key(Key::up);
    for (int tick = 0; tick < 7; ++tick)
        pollkeys();
    hold_key(Key::right);
    pollkeys();
    pollkeys();
    // The order of these reads matters. Right has been held for two ticks only and reads 1 at
    // first; reading up, which is past its delay, starts the repeat, and after that right reads 3
    // in the same tick. Left is not held, so the shared repeat must not make it appear pressed.
    EXPECT_EQ(keystate(Key::right), 1);
    EXPECT_EQ(keystate(Key::up), 3);
    EXPECT_EQ(keystate(Key::right), 3);
    EXPECT_EQ(keystate(Key::left), 0);
}

TEST_F(Keyboard, TypesWithShiftCapsLockAndAlt) {
    const auto typed = [](std::initializer_list<Key> keys) {
        poll_with(keys);
        return keys_to_text();
    };
    // The text follows the order of the key codes, not that of the taps, and enter adds nothing to
    // it.
    EXPECT_EQ(typed({Key::space, Key::m, Key::digit_2, Key::enter, Key::backquote}), "2`m ");
    EXPECT_EQ(typed({Key::shift, Key::a, Key::quote, Key::backslash, Key::slash}), "A\"|?");
    // Caps lock changes letters only, so the semicolon stays as it is; together with shift it
    // turns the letter small again while the semicolon becomes a colon.
    EXPECT_EQ(typed({Key::caps_lock, Key::a, Key::semicolon}), "A;");
    EXPECT_EQ(typed({Key::caps_lock, Key::shift, Key::a, Key::semicolon}), "a:");
    EXPECT_EQ(typed({Key::left_alt, Key::digit_1, Key::slash}), bytes({130, 176}));
    EXPECT_EQ(typed({Key::left_alt, Key::shift, Key::q}), bytes({177 + 12}));
    EXPECT_EQ(typed({Key::right_ctrl, Key::a, Key::space}), "");
}

TEST_F(Keyboard, EndsTheProgramInGoodOrderOnEveryKindOfCloseRequest) {
    // The hook only prints and returns, so the exit code 0 must come from the code that called it.
    // The printed text proves that the hook ran first.
    graphics_hooks.shut_down_program = [](int code) { std::fprintf(stderr, "orderly %d", code); };
    catch_termination_signals();
    EXPECT_EXIT(poll_with({Key::page_up, Key::page_down, Key::escape}), ExitedWithCode(0), "orderly 0");
    EXPECT_EXIT((close_window(), pollkeys()), ExitedWithCode(0), "orderly 0");
    EXPECT_EXIT((requestquit(), key_waitnew()), ExitedWithCode(0), "orderly 0");
    EXPECT_EXIT((std::raise(SIGTERM), input_waitany()), ExitedWithCode(0), "orderly 0");
    // This runs in the test process itself: if two of the three keys were enough to quit, the
    // whole test program would end here.
    poll_with({Key::page_up, Key::escape});
}

TEST_F(Keyboard, ServesTheWindowKeys) {
    poll_with({Key::left_ctrl, Key::backquote});
    EXPECT_TRUE(show_fps);
    poll_with({Key::shift, Key::digit_1, Key::right_bracket});
    // The window is not yet resizable, so the first attempt to enlarge it leaves the width at 320.
    // After the combination with R the same keys take the height from 200 to 210.
    EXPECT_EQ(window_w, 320);
    poll_with({Key::shift, Key::digit_1, Key::r});
    poll_with({Key::shift, Key::digit_1, Key::right_bracket});
    EXPECT_EQ(window_h, 210);
    // Forty steps are more than it takes to use up either side, which shows that the size stops at
    // 1.
    for (int press = 0; press < 40; ++press)
        poll_with({Key::shift, Key::digit_1, Key::left_bracket});
    EXPECT_EQ(window_w, 1);
    EXPECT_EQ(window_h, 1);
}

TEST_F(Keyboard, WaitsPastModifiersOnlyWhenToldTo) {
    queue_taps({Key::a, Key::left_shift, Key::right_ctrl, Key::left_alt, Key::b});
    // The A is no modifier, yet it is not returned: a key struck right at the start of the wait
    // does not count. The second queue therefore opens with an empty entry.
    EXPECT_EQ(key_waitnew(Modifiers::ignored), scancode(Key::b));
    queue_taps({Key::none, Key::right_ctrl});
    EXPECT_EQ(key_waitnew(Modifiers::counted), scancode(Key::ctrl));
}

TEST_F(Keyboard, WaitForAnyInputHearsTheJoystickAfterAGracePeriod) {
    fake_backend.joysticks[0] = {.buttons = 0b1100};
    EXPECT_EQ(input_waitany(), 130);
    // The buttons are down from the beginning, but are accepted only at the fifth poll. In the
    // second wait Z comes third in the queue, within that time, so the key wins over the buttons
    // still held.
    EXPECT_EQ(fake_backend.key_polls, 5);
    queue_taps({Key::none, Key::none, Key::z});
    EXPECT_EQ(input_waitany(), scancode(Key::z));
}

TEST_F(Mouse, DragsFromWhereTheButtonWentDown) {
    move_mouse(10, 20);
    hold_mouse_button(mouse_button::right);
    // The read that finds the button newly down reports no drag yet; the next one, after a move,
    // gives the position from before the move as the start.
    EXPECT_EQ(mouse_read().dragging, 0);
    move_mouse(30, 40);
    const MouseReading dragged = mouse_read();
    EXPECT_EQ(dragged.dragging, mouse_button::right);
    EXPECT_EQ(dragged.drag_start_x, 10);
    EXPECT_EQ(dragged.drag_start_y, 20);
    release_mouse_button(mouse_button::right);
    const MouseReading dropped = mouse_read();
    EXPECT_EQ(dropped.dragging + dropped.drag_start_x, 0);
}

TEST_F(Mouse, IsFreedByScrollLockUntilTheNextClickAndByShowingItForGood) {
    const auto scroll_lock_then_click = [] {
        poll_with({Key::scroll_lock});
        EXPECT_FALSE(fake_backend.pointer_bounds);
        EXPECT_EQ(fake_backend.title, "Game");
        click_mouse(mouse_button::left);
        // The click takes effect only when the mouse is read, which is when the bounds and the
        // caption's hint come back.
        mouse_read();
    };
    window_caption_set("Game");
    mouse_confine(1, 2, 3, 4);
    scroll_lock_then_click();
    EXPECT_THAT(fake_backend.pointer_bounds, testing::Optional(ElementsAre(1, 2, 3, 4)));
    EXPECT_EQ(fake_backend.title, "Game (ScrlLock to free mouse)");

    mouse_show();
    scroll_lock_then_click();
    EXPECT_FALSE(fake_backend.pointer_bounds);
}

TEST_F(Controls, FollowTheirKeys) {
    const std::vector<std::pair<Key, std::vector<Control>>> cases = {
        {Key::up, {Control::up}},         {Key::right, {Control::right}},
        {Key::left_ctrl, {Control::use}}, {Key::enter, {Control::use}},
        {Key::left_alt, {Control::menu}}, {Key::escape, {Control::menu, Control::run}},
        {Key::tab, {Control::run}},       {Key::comma, {Control::extra}}};
    for (const auto& [key, controls] : cases) {
        poll_with({key});
        read_player_controls();
        // Comparing the whole array also shows that the controls of the previous key have gone
        // back to 0.
        std::array<int, control_count> expected{};
        for (const Control control : controls)
            expected[static_cast<int>(control)] = 7;
        EXPECT_EQ(control_flags, expected) << scancode(key);
    }
}

TEST_F(Joystick, DrivesTheControlsOnlyOnceEnabled) {
    EXPECT_THAT(control_over_ticks(Control::up, 2, {.y = -100}), ElementsAre(0, 0));
    read_joystick_settings();
    EXPECT_FALSE(joystick_switch);
    put_file(scratch_path("joyset.ini"), "# nothing set\n");
    read_joystick_settings();

    control_over_ticks(Control::up, 4, {});
    EXPECT_THAT(control_flags, testing::Each(0));
    // The alternation runs on one tick count across calls. Counted from the start of this run, up
    // gives its 2s at ticks 2 and 4, and right in the next run at 8 and 10, so an extra poll in
    // between would shift the expected values.
    EXPECT_THAT(control_over_ticks(Control::up, 5, {.y = -100}), ElementsAre(3, 2, 1, 2, 1));
    EXPECT_THAT(control_over_ticks(Control::right, 5, {.x = 51}), ElementsAre(3, 1, 2, 1, 2));
    EXPECT_THAT(control_over_ticks(Control::use, 6, {.buttons = 1}), ElementsAre(0, 2, 1, 0, 2, 1));
    EXPECT_THAT(control_over_ticks(Control::run, 3, {.buttons = 2}), ElementsAre(0, 2, 2));
    // The stick is idle here: menu gets its press from the release of the button that was held for
    // run in the line before.
    EXPECT_THAT(control_over_ticks(Control::menu, 4, {}), ElementsAre(0, 2, 1, 0));

    // A joystick that no longer answers is dropped while the controls are read, without another
    // detection.
    fake_backend.joysticks[1].reset();
    read_player_controls();
    EXPECT_THAT(joystick_present, ElementsAre(false, false));
}

TEST_F(Joystick, SettingsAreReadLeniently) {
    put_file(
        scratch_path("joyset.ini"),
        "usebutton=7\r\nMENUBUTTON=left\r\nUpThresh=1\r\nUPTHRESH= -20 \r\n DOWNTHRESH=9\r\nLEFTTHRESH=" +
            std::string(100, '\n') + "RIGHTTHRESH=3");
    read_joystick_settings();
    // Names match in either case, and spaces around a number do no harm. A button of 7 ends up as
    // 1, a word or an empty value as 0. The name with a space before it and the entry after the
    // hundred line ends are not taken, so those two thresholds keep their defaults.
    EXPECT_EQ(
        joystick_calibration.settings,
        (JoystickSettings{.up_threshold = -20, .left_threshold = 0, .use_button = 1, .menu_button = 0}));
}

// Adds a scripted joystick and the settings that its poses must lead to.
struct Calibration : Input {
    // Each pose lasts four ticks, with its button down in the first. The first three come too early to count.
    static void calibrate() {
        const std::vector<JoystickReading> poses = {{1, 90, 90},  {1, 90, 90}, {0, 0, 0},    {1, 10, -10},
                                                    {1, 0, -100}, {1, 0, 100}, {1, -100, 0}, {1, 100, 0},
                                                    {2, 0, 0},    {0, 0, 0}};
        // The count starts at -1 for the poll inside poll_with; -1 % 4 is -1, so no button is down
        // in it. It sits behind a shared pointer because a lambda that is not mutable cannot
        // change its own copies. Polling past the last pose makes at() throw, which ends a
        // calibration that would otherwise go on waiting.
        fake_backend.on_keys_polled = [poses, tick = std::make_shared<int>(-1)] {
            JoystickReading pose = poses.at(std::max(*tick, 0) / 4);
            pose.buttons = (*tick)++ % 4 == 0 ? pose.buttons : 0;
            fake_backend.joysticks[0] = pose;
        };
        poll_with({Key::left_ctrl, Key::j});
        read_player_controls();
    }

    // Each threshold lies a third of the way back from the extreme to the centre at 10, -10, in
    // whole numbers. Up is -100 + 90 / 3 = -70, and down is 100 - 110 / 3 = 100 - 36 = 64. The
    // last button pressed is the second, hence 1 for use and 0 for menu.
    static constexpr JoystickSettings result = {-70, 64, -64, 70, 1, 0};
};

TEST_F(Calibration, WritesAFileThatReadsBackEqual) {
    calibrate();
    EXPECT_TRUE(joystick_switch);
    EXPECT_TRUE(joystick_present[0]);
    EXPECT_EQ(file_content(scratch_path("joyset.ini")),
              "#Joystick/gamepad configuration\r\nUPTHRESH=-70\r\nDOWNTHRESH=64\r\nLEFTTHRESH=-64\r\n"
              "RIGHTTHRESH=70\r\nUSEBUTTON=1\r\nMENUBUTTON=0\r\n");
    // Resetting first makes sure that the values compared below come from the file and not from
    // memory.
    default_controls();
    read_joystick_settings();
    EXPECT_EQ(joystick_calibration.settings, result);
}

TEST_F(Calibration, HoldsForTheRunWhenItCannotBeWritten) {
    // The folder does not exist, so writing fails; the new settings must still apply, and the log
    // must name the file.
    joystick_settings_folder = scratch_path("missing");
    calibrate();
    EXPECT_TRUE(joystick_switch);
    EXPECT_EQ(joystick_calibration.settings, result);
    EXPECT_THAT(logged(), HasSubstr("joyset.ini"));
}

TEST_F(Calibration, ChangesNothingWhenLeftByEscape) {
    fake_backend.on_page_shown = [] {
        // The count passes 24 once, so escape is struck a single time, after the calibration has
        // begun showing pages.
        if (fake_backend.pages_shown == 24)
            tap_key(Key::escape);
    };
    calibrate();
    EXPECT_FALSE(joystick_switch);
    EXPECT_EQ(joystick_calibration.settings, JoystickSettings{});
    EXPECT_EQ(file_content(scratch_path("joyset.ini")), "");
}
