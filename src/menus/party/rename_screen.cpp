/*
 * Lets the player type a hero's name over the last picture on the screen. The typing changes the
 * stored name directly, so accepting it takes no further step, while cancelling has to write the
 * old name back. The joystick setting and the faded state of the screen are put back at the end.
 */
#include "menus/party/rename_screen.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/fades.h"
#include "menus/screen_loop.h"
#include "world/party.h"

#include <utility>

namespace {

struct NameEntry {
    std::string& name;
    Renaming renaming;
    int max_length;
    // Copies the name through the reference above, which therefore has to be declared and set
    // first.
    std::string old_name = name;
};

// False when the screen closes.
bool take_keys(NameEntry& entry) {
    // Space is a use key, but here it types.
    if (pressed(Control::use) && !held(Key::space))
        return false;
    if (pressed(Control::menu)) {
        // The old name comes back in either case. When a name is required the screen stays open,
        // and Menu serves as an undo.
        entry.name = entry.old_name;
        if (entry.renaming == Renaming::cancellable)
            return false;
    }
    edit_string_with_keys(entry.name, entry.max_length);
    return true;
}

void draw(const NameEntry& entry, const ScreenLoop& screen) {
    // Wide enough for an old name longer than the limit: with a limit of 8 and an old name of 11
    // letters, the bar has 11 spaces.
    const std::string bar(max_int(entry.max_length, size_of(entry.old_name)), ' ');
    centerbox(screen_middle, 100, 168, 32, screen_box::main, screen.page());
    screen.print_centered(global_text(Text::name_the_hero), screen_middle, 90, ui_color::text);
    screen.print_plain(bar, centered_text_x(bar, screen_middle + 1), 101,
                       {ui_color::highlight, ui_color::highlight});
    screen.print_centered(entry.name, screen_middle, 100, ui_color::menu_item);
}

} // namespace

void rename_hero_screen(int slot, Renaming renaming) {
    if (!valid_index(party_slots, slot) || !slot_has_hero(slot))
        return;
    // Party slots hold the hero number plus one. A limit of zero or less means the general one.
    const int limit = loadherodata(party_slots[slot] - 1).max_name_length;
    NameEntry entry{
        .name = hero_names[slot], .renaming = renaming, .max_length = limit > 0 ? limit : hero_name_limit};

    // While the joystick is off, Ctrl with a letter would start its calibration.
    const int joystick_setting = std::exchange(gen[gen_word::joystick_enabled], 1);
    // Noted before the fade, because the same answer decides at the end whether to fade out again.
    const bool was_dark = !faded_in;
    if (was_dark) {
        page_present(vpage);
        screen_fadein();
    }

    ScreenLoop screen({.backdrop = Backdrop::last_frame});
    pollkeys();
    screen.run([&] { return take_keys(entry); }, [&] { draw(entry, screen); });

    play_accept_sound();
    gen[gen_word::joystick_enabled] = joystick_setting;
    if (was_dark)
        screen_fadeout();
}
