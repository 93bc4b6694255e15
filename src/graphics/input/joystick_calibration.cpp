/*
 * Runs the calibration screen as a small state machine, with one update() and one draw() a tick.
 * Each update reads the stick, follows the buttons through press and release, and on a complete
 * click lets take_click() store what the current step measures and move on. All of it happens in a
 * local copy of the calibration, which replaces joystick_calibration and is written to the file
 * after the last step; Escape drops it.
 */
#include "foundation/numbers.h"
#include "graphics/font.h"
#include "graphics/frame_timing.h"
#include "graphics/hooks.h"
#include "graphics/input/joystick.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"

namespace {

struct Spot {
    int x = 0;
    int y = 0;
};

// The order counts: take_click() moves on by adding one, and prompts is indexed by the value.
enum class Step { center, up, down, left, right, use_button, closing };

struct Prompt {
    std::string_view instruction;
    std::optional<Spot> arrow;
};

// One for each Step.
constexpr std::array<Prompt, 7> prompts = {{
    {"Center Joystick and Press Button"},
    {"Push UP and Press Button", Spot{160, 45}},
    {"Push DOWN and Press Button", Spot{160, 155}},
    {"Push LEFT and Press Button", Spot{50, 110}},
    {"Push RIGHT and Press Button", Spot{260, 110}},
    {"Press the USE button"},
    {""},
}};

constexpr int opening_ticks = 10;
constexpr int closing_ticks = 4;

// A threshold lies this far along the way from the stick's extreme back to its centre.
constexpr double threshold_margin = 0.33;

struct Box {
    int w;
    int h;
    int style;
};

constexpr Box range_box{.w = 100, .h = 80, .style = 1};
constexpr Box center_box{.w = 20, .h = 20, .style = 3};
constexpr Box stick_box{.w = 10, .h = 10, .style = 15};
// A stick 100 units from its centre moves the box 10 pixels.
constexpr double stick_box_travel = 0.1;
constexpr Spot middle{screen_width / 2, screen_height / 2};
constexpr int title_y = 8;
constexpr int instruction_y = 174;
constexpr int position_y = 184;
constexpr int arrow_text_rise = 5;

// A click is complete once both buttons are up again.
enum class Click { none, pressed, complete };

struct Calibration {
    JoystickCalibration stick = joystick_calibration;
    Spot center;
    Step step = Step::center;
    Click click = Click::none;
    int countdown = opening_ticks;
    bool blink = false;
};

// Whichever button was pressed last becomes the use button.
void follow_click(Calibration& state) {
    const auto [first, second] = state.stick.button_down;
    // Complete lasts for one tick, so one click moves on by one step.
    if (state.click == Click::complete) {
        state.click = Click::none;
    } else if (state.click == Click::pressed && !first && !second) {
        state.click = Click::complete;
    } else if (state.click == Click::none && (first || second)) {
        // With both buttons down the first one wins.
        state.stick.settings.use_button = first ? 0 : 1;
        state.stick.settings.menu_button = first ? 1 : 0;
        state.click = Click::pressed;
    }
}

// An extreme of -100 and a centre of 4 give -100 + 104 * 0.33 = -65.68, rounded to -66. The same
// formula serves both directions, since the difference carries the sign.
int threshold(int extreme, int center) {
    return round_to_int(extreme + (static_cast<double>(center) - extreme) * threshold_margin);
}

void take_click(Calibration& state) {
    JoystickCalibration& stick = state.stick;
    switch (state.step) {
    case Step::center:
        // A click that completes in the first nine ticks is dropped, such as the end of a press
        // that was already under way when the screen opened.
        if (state.countdown > 0)
            return;
        state.center = {stick.x, stick.y};
        break;
    case Step::up:
        // Measured when the buttons are released, so the stick must be held over until then.
        stick.settings.up_threshold = threshold(stick.y, state.center.y);
        break;
    case Step::down:
        stick.settings.down_threshold = threshold(stick.y, state.center.y);
        break;
    case Step::left:
        stick.settings.left_threshold = threshold(stick.x, state.center.x);
        break;
    case Step::right:
        stick.settings.right_threshold = threshold(stick.x, state.center.x);
        break;
    case Step::use_button:
        // follow_click() has already noted which button was pressed, so just the countdown is left
        // to start.
        state.countdown = closing_ticks;
        break;
    // Returns before the increment below, which would go past the last Step.
    case Step::closing:
        return;
    }
    state.step = static_cast<Step>(static_cast<int>(state.step) + 1);
}

void update(Calibration& state) {
    state.blink = !state.blink;
    if (!joystick_read(state.stick, 0))
        joystick_read(state.stick, 1);
    follow_click(state);
    // This comes before take_click(), so the closing step is drawn at countdowns 4, 3, 2 and 1,
    // and the loop ends at 0.
    state.countdown = max_int(state.countdown - 1, 0);
    if (state.click == Click::complete)
        take_click(state);
}

void draw_box(const Box& box, Spot center) {
    centerbox(center.x, center.y, box.w, box.h, box.style, dpage);
}

void print_centered(std::string_view text, int x, int y, int ui_entry) {
    text_printedged(text, x - size_of(text) * glyph_size / 2, y, ui_colors[ui_entry], dpage);
}

void draw(const Calibration& state) {
    const JoystickCalibration& stick = state.stick;
    page_fill(dpage);
    draw_box(range_box, middle);
    draw_box(center_box, middle);
    // Until the centre is known the offset would be measured from 0, 0.
    if (state.step != Step::center) {
        draw_box(stick_box, {round_to_int(middle.x + (stick.x - state.center.x) * stick_box_travel),
                             round_to_int(middle.y + (stick.y - state.center.y) * stick_box_travel)});
    }
    const Prompt& prompt = prompts[static_cast<int>(state.step)];
    if (prompt.arrow) {
        print_centered("This way!", prompt.arrow->x, prompt.arrow->y - arrow_text_rise,
                       ui_color::description);
    }
    const int blinking = state.blink ? ui_color::selected_item2 : ui_color::selected_item;
    print_centered("Calibrate Joystick", middle.x, title_y, ui_color::text);
    print_centered(prompt.instruction, middle.x, instruction_y, blinking);
    print_centered(fmt::format("X={} Y={}", stick.x, stick.y), middle.x, position_y, blinking);
}

} // namespace

void calibrate_joystick() {
    Calibration state;
    while (true) {
        setwait(tick_ms);
        pollkeys();
        if (pressed(Key::escape))
            return;
        update(state);
        if (state.step == Step::closing && state.countdown == 0)
            break;
        draw(state);
        flip_pages();
        dowait();
    }
    // The settings file is written from joystick_calibration, so the copy back comes first.
    joystick_calibration = state.stick;
    write_joystick_settings();
    graphics_hooks.enable_joystick();
}
