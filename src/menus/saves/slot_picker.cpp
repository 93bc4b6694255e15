/*
 * Runs the screen on which the player chooses a slot to save to or load from. pick_save_slot()
 * builds a Picker with all previews read in advance, and run_picker() then handles keys and draws
 * once a frame until handle_keys() yields a result. The cursor and the result share one numbering:
 * slots count from 0, and the two buttons are negative, with picked_exit below picked_no_slot.
 * Replacing something in a slot first goes through a nested loop that asks the player.
 */
#include "menus/saves/slot_picker.h"

#include "foundation/numbers.h"
#include "gamedata/global_texts.h"
#include "gamedata/record_names.h"
#include "graphics/font.h"
#include "graphics/frame_blit.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/sprite_types.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/fades.h"
#include "graphics/widgets/list_keys.h"
#include "menus/saves/save_files.h"
#include "menus/saves/save_preview.h"
#include "menus/screen_loop.h"
#include "world/menu_sounds.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

// Counts from 1, with 0 for no slot yet. Accepting a slot sets it, in loading as well as in
// saving.
int last_save_slot = 0;

namespace {

constexpr int slot_count = 4;

constexpr int center_x = screen_width / 2;
constexpr int left_button_x = 50;
constexpr int right_button_x = 270;
constexpr int button_y = 11;
constexpr int button_text_y = 6;
constexpr int button_width = 80;
constexpr int button_height = 14;
constexpr int slot_width = 310;
constexpr int slot_height = 42;
// Two pixels more than slot_height, which leaves a gap of two between neighbouring boxes.
constexpr int slot_pitch = 44;
constexpr int line_height = 9;

constexpr int plain_style = 15;
constexpr int save_highlight_style = 1;
constexpr int load_highlight_style = 2;
constexpr int question_style = 3;

// A slot's texts and pictures ready for drawing, so that no save is read again for each frame.
struct SlotView {
    bool holds_game = false;
    std::array<std::string, 4> lines{};
    std::array<SpritePair, active_party_size> heroes{};
};

struct Picker {
    bool saving = false;
    std::string left_caption;
    std::string right_caption;
    std::array<SlotView, slot_count> slots{};
    int cursor = 0; // a slot, picked_no_slot or picked_exit
    int walk_frame = 0;
};

struct Question {
    std::string prompt = global_text(Text::replace_old_data);
    std::string yes = global_text(Text::replace_yes);
    std::string no = global_text(Text::replace_no);
    // The answer starts at "no", so pressing use at once replaces nothing.
    bool agreed = false;
};

// An invalid preview gives an empty view, which has holds_game false and draws as a bare box.
SlotView view_of(const SaveSlotPreview& preview) {
    if (!preview.valid)
        return {};
    SlotView view{.holds_game = true,
                  .lines = {preview.leader_name,
                            fmt::format("{} {}", global_text(Text::level), preview.leader_level),
                            preview.play_time, map_name(preview.map)}};
    for (int hero = 0; hero < active_party_size; ++hero) {
        const SpriteChoice sprite = preview.heroes[hero].in_battle;
        if (preview.hero_ids[hero] > 0)
            load_sprite_pair(view.heroes[hero], sprite_type::hero, sprite.picture, sprite.palette);
    }
    return view;
}

Picker make_picker(bool saving) {
    // Saving starts at the slot accepted last. When there is none, 0 - 1 gives a negative entry,
    // which puts the cursor on a button instead of a slot.
    Picker picker{.saving = saving,
                  .left_caption = global_text(saving ? Text::save_cancel : Text::new_game),
                  .right_caption = global_text(Text::load_exit),
                  .cursor = saving ? last_save_slot - 1 : 0};
    for (int slot = 0; slot < slot_count; ++slot)
        picker.slots[slot] = view_of(get_save_slot_preview(slot));
    return picker;
}

// The box of a slot or a button; the highlight is one pixel larger all round.
void draw_box(const ScreenLoop& screen, int entry, int style, int margin = 0) {
    // Boxes are placed by their centre, so one pixel on each side adds two to the size: a
    // highlighted slot measures 312 by 44.
    const int growth = 2 * margin;
    if (entry >= 0) {
        centerbox(center_x, slot_pitch * (entry + 1), slot_width + growth, slot_height + growth, style,
                  screen.page());
    } else {
        centerbox(entry == picked_exit ? right_button_x : left_button_x, button_y, button_width + growth,
                  button_height + growth, style, screen.page());
    }
}

void draw_slot(const ScreenLoop& screen, const Picker& picker, int slot) {
    constexpr int first_top = 24;
    constexpr int text_x = 14;
    constexpr int heroes_x = 140;
    constexpr int hero_pitch = 42;
    const SlotView& view = picker.slots[slot];
    const bool under_cursor = slot == picker.cursor;
    // Slot 0 has its box centred at 44 and 42 high, so it begins at 23 and its contents at 24, one
    // pixel inside. Slot 2 starts at 24 + 88 = 112.
    const int top = first_top + slot_pitch * slot;

    // A party slot without a hero, or whose picture did not load, has no picture to draw.
    for (int hero = 0; hero < active_party_size; ++hero) {
        if (view.heroes[hero].sprite) {
            // Only the heroes under the cursor walk; the others stand still in frame 0.
            draw_sprite(view.heroes[hero], under_cursor ? picker.walk_frame : 0, heroes_x + hero_pitch * hero,
                        top, screen.page());
        }
    }
    for (int line = 0; line < size_of(view.lines); ++line)
        screen.print(view.lines[line], text_x, top + 1 + line_height * line,
                     screen.entry_color(under_cursor));
}

void draw_picker(const ScreenLoop& screen, const Picker& picker) {
    // The entries run upwards through the negative buttons into the slots. Starting at
    // picked_no_slot leaves out the exit button, which saving does not offer.
    for (int entry = picker.saving ? picked_no_slot : picked_exit; entry < slot_count; ++entry)
        draw_box(screen, entry, plain_style);
    // Drawn after the plain boxes so that it covers the one under the cursor, and before the texts
    // so that it does not cover them.
    draw_box(screen, picker.cursor, picker.saving ? save_highlight_style : load_highlight_style, 1);
    for (int slot = 0; slot < slot_count; ++slot)
        draw_slot(screen, picker, slot);

    screen.print_centered(picker.left_caption, left_button_x, button_text_y,
                          screen.entry_color(picker.cursor == picked_no_slot));
    if (!picker.saving) {
        screen.print_centered(picker.right_caption, right_button_x, button_text_y,
                              screen.entry_color(picker.cursor == picked_exit));
    }
}

// The question lies just above the slot that it is about.
void draw_question(const ScreenLoop& screen, const Question& question, int slot) {
    constexpr int first_center_y = 14;
    constexpr int padding = 40;
    constexpr int height = 24;
    constexpr int prompt_right = 200;
    constexpr int prompt_rise = 5;
    constexpr int answers_x = 216;
    // For slot 0 this is 14, which is 30 above the centre of the slot's own box at 44.
    const int y = first_center_y + slot_pitch * slot;
    // The longer answer sets the width, as both answers stand one above the other at the same x.
    const int characters = size_of(question.prompt) + std::max(size_of(question.yes), size_of(question.no));

    centerbox(center_x, y, glyph_size * characters + padding, height, question_style, screen.page());
    screen.print_right(question.prompt, prompt_right, y - prompt_rise, ui_color::text);
    screen.print(question.yes, answers_x, y - line_height, screen.entry_color(question.agreed));
    screen.print(question.no, answers_x, y, screen.entry_color(!question.agreed));
}

// Runs its own frames until there is an answer, with the picker still drawn behind the question.
// The menu key counts as "no".
bool confirm_replacement(ScreenLoop& screen, const Picker& picker) {
    Question question;
    screen.open();
    for (;;) {
        screen.begin_frame();
        if (pressed(Control::menu)) {
            play_cancel_sound();
            return false;
        }
        // With two answers, up and down do the same thing. The change comes before the test for
        // use, so pressing both in one frame gives the new answer.
        if (pressed(Control::up) || pressed(Control::down)) {
            question.agreed = !question.agreed;
            play_cursor_sound();
        }
        if (pressed(Control::use))
            return question.agreed;
        draw_picker(screen, picker);
        draw_question(screen, question, picker.cursor);
        screen.end_frame();
    }
}

void move_cursor(Picker& picker) {
    // Both buttons count as the top row.
    int row = std::max(picker.cursor, picked_no_slot);
    int top = picked_no_slot;
    menu_sound_on_keys();
    // The cursor is changed only on a real move. Otherwise a cursor on picked_exit, which became
    // picked_no_slot in row, would jump to the left button by itself.
    if (list_cursor_keys(row, top, picked_no_slot, slot_count - 1, slot_count))
        picker.cursor = row;

    // Left and right move between the two buttons, so they matter only in loading and only on the
    // top row.
    if (picker.saving || picker.cursor >= 0)
        return;
    if (pressed(Control::left)) {
        picker.cursor = picked_no_slot;
        play_cursor_sound();
    }
    if (pressed(Control::right)) {
        picker.cursor = picked_exit;
        play_cursor_sound();
    }
}

bool accept_slot(ScreenLoop& screen, const Picker& picker) {
    const bool holds_game = picker.slots[picker.cursor].holds_game;
    if (!picker.saving)
        return holds_game;
    // An unreadable file looks like an empty slot in the view, so the disk is asked before the
    // slot counts as empty. Such a file needs the player's consent just as a game does.
    const bool is_empty = !holds_game && !save_slot_unreadable(picker.cursor);
    return is_empty || confirm_replacement(screen, picker);
}

// The picker's result, once there is one.
std::optional<int> handle_keys(ScreenLoop& screen, Picker& picker) {
    // Leaving by the menu key means "no slot" in saving but "exit" in loading, the same results as
    // the cancel and exit buttons give.
    if (pressed(Control::menu)) {
        play_cancel_sound();
        return picker.saving ? picked_no_slot : picked_exit;
    }
    move_cursor(picker);
    if (!pressed(Control::use))
        return std::nullopt;

    if (picker.cursor == picked_exit) {
        play_cancel_sound();
        return picked_exit;
    }
    if (picker.cursor >= 0) {
        // A refused slot, whether empty in loading or not confirmed in saving, keeps the picker
        // open.
        if (!accept_slot(screen, picker)) {
            play_cancel_sound();
            return std::nullopt;
        }
        // Slot 2 is remembered as 3, since 0 stands for none; make_picker() takes the 1 off again.
        last_save_slot = picker.cursor + 1;
    }
    play_accept_sound();
    return picker.cursor;
}

int run_picker(Picker& picker, bool at_start) {
    constexpr int frames_before_fade_in = 2;
    // At the start it fades in by itself. Elsewhere a script may open it while the map waits to fade in.
    ScreenLoop screen({.backdrop = at_start ? Backdrop::blank : Backdrop::snapshot,
                       .counts_as_play = picker.saving,
                       .honours_fade_in = !at_start && !faded_in});
    int frames_to_fade_in = at_start ? frames_before_fade_in : 0;
    if (!at_start)
        play_accept_sound();
    pollkeys();
    for (;;) {
        screen.begin_frame();
        // A blink() of 1 switches the walk frame between 0 and 1, and a blink() of 0 leaves it.
        picker.walk_frame ^= screen.blink();
        if (const std::optional<int> result = handle_keys(screen, picker))
            return *result;
        draw_picker(screen, picker);
        screen.end_frame();
        // At the start the count goes from 2 to 1 after the first frame and to 0 after the second,
        // when the fade begins with the picker already drawn. It then stays at 0, so the fade
        // happens once.
        if (frames_to_fade_in > 0 && --frames_to_fade_in == 0)
            screen_fadein();
    }
}

} // namespace

int pick_save_slot(PickerMode mode) {
    Picker picker = make_picker(mode == PickerMode::save);
    // With no playable game to load, the picker is not shown and the result is the same as for the
    // new-game button. An unreadable slot does not count as a choice here.
    const bool has_choice = picker.saving || std::ranges::any_of(picker.slots, &SlotView::holds_game);
    const int result = has_choice ? run_picker(picker, mode == PickerMode::load_at_start) : picked_no_slot;
    forget_use_and_menu();
    return result;
}
