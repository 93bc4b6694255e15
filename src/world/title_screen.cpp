#include "world/title_screen.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/frame_timing.h"
#include "graphics/input/joystick.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/pages.h"
#include "graphics/widgets/fades.h"
#include "world/backdrop.h"
#include "world/current_song.h"

namespace {

// The lock keys are left out, as they can read as pressed for as long as they are on.
bool any_key_pressed() {
    for (int code = scancode(Key::digit_1); code <= scancode(Key::f12); ++code) {
        const Key key = static_cast<Key>(code);
        if (key != Key::caps_lock && key != Key::num_lock && pressed(key))
            return true;
    }
    return false;
}

// A joystick counts as present from here on only if it is the one that leaves the title screen.
bool joystick_button_pressed() {
    auto& buttons = joystick_calibration.button_down;
    for (int joystick = 0; joystick < size_of(joystick_present); ++joystick) {
        joystick_present[joystick] =
            joystick_read(joystick_calibration, joystick) && (buttons[0] || buttons[1]);
        if (joystick_present[joystick]) {
            buttons = {};
            read_joystick_settings();
            buttons = {};
            return true;
        }
    }
    return false;
}

} // namespace

void play_title_song() {
    if (gen[gen_word::title_song] > 0)
        play_song_if_new(gen[gen_word::title_song] - 1);
}

bool show_title_screen() {
    load_backdrop_page(gen[gen_word::title_backdrop]);
    play_title_song();
    pollkeys();

    // The picture reaches the screen with the second page. A key that comes sooner, as the repeat of an arrow
    // held since the quit box does, starts the game only once the picture has faded in: the load menu stands
    // over the picture and does not fade in by itself.
    int pages_until_fade_in = 2;
    bool starting = false;
    for (;;) {
        setwait(tick_ms);
        pollkeys();
        read_player_controls();
        if (!starting) {
            if (pressed(Control::menu))
                return false;
            starting = pressed(Control::use) || any_key_pressed() || joystick_button_pressed();
        }
        if (starting && pages_until_fade_in == 0)
            return true;

        flip_pages();
        page_copy(backdrop_page, dpage);
        if (pages_until_fade_in > 0 && --pages_until_fade_in == 0)
            screen_fadein();
        dowait();
    }
}
