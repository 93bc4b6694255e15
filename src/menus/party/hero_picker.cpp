/*
 * Shows the active heroes in a row and returns the slot that the player settles on. The keys move
 * a cursor between filled slots, and the loop ends on a choice or on cancelling. With fewer than
 * two active heroes the question can be skipped altogether.
 */
#include "menus/party/hero_picker.h"

#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "menus/party/active_heroes.h"
#include "menus/screen_loop.h"
#include "world/party.h"

namespace {

constexpr std::string_view cursor_glyph = "\x19";
constexpr int hero_spacing = 30;

struct HeroPicker {
    int cursor = 0;
    // Stays empty on cancelling, which is how the caller tells that from a choice.
    std::optional<int> choice{};
};

// False when the screen closes.
bool take_keys(HeroPicker& picker) {
    // Checked before Use, so cancelling wins when both are pressed in the same frame.
    if (pressed(Control::menu)) {
        play_cancel_sound();
        return false;
    }
    switch_hero_keys(picker.cursor);
    if (pressed(Control::use))
        picker.choice = picker.cursor;
    return !picker.choice;
}

void draw(int cursor, std::string_view caption, const ScreenLoop& screen) {
    centerbox(screen_middle, 100, 140, 52, screen_box::main, screen.page());
    for (int slot = 0; slot < active_party_size; ++slot) {
        // Positions go by slot number, so an empty slot leaves a gap: slot 2 stands at x 160, with
        // the cursor at 166 above it.
        if (slot_has_hero(slot))
            draw_active_hero(slot, 100 + hero_spacing * slot, 100,
                             slot == cursor ? Pose::marching : Pose::standing, screen);
    }
    screen.print(cursor_glyph, 106 + hero_spacing * cursor, 90, screen.flashing(ui_color::selected_item));
    screen.print_centered(caption, screen_middle, 80, ui_color::text);
}

} // namespace

std::optional<int> pick_party_hero_menu(std::string_view caption, LoneHero lone_hero) {
    // The cursor starts on the first active hero, or on slot 0 when there is none.
    HeroPicker picker{.cursor = count_active_heroes() > 0 ? nth_active_party_slot(0) : 0};
    if (lone_hero == LoneHero::picked_unasked && count_active_heroes() < 2) {
        pollkeys();
        return picker.cursor;
    }

    page_copy(dpage, vpage);
    page_present(vpage);
    ScreenLoop screen({.backdrop = Backdrop::last_frame});
    screen.open();
    screen.run([&] { return take_keys(picker); }, [&] { draw(picker.cursor, caption, screen); });
    pollkeys();
    forget_controls();
    return picker.choice;
}
