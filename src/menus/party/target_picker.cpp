/*
 * Lets the player choose a hero, or the whole party, for an attack outside battle or a spell to
 * learn, and carries out the choice before returning. The cursor lives in file-level variables, so
 * a call first checks that the remembered hero still suits the attack. Confirming closes the
 * picker whether or not it worked, and the stored result goes back to the caller. Teaching takes
 * the same path, but searches for its target without regard to the attack and shows a message of
 * its own.
 */
#include "menus/party/target_picker.h"

#include "foundation/numbers.h"
#include "gamedata/attacks.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "graphics/audio/audio.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "menus/party/active_heroes.h"
#include "menus/screen_loop.h"
#include "world/field_attacks.h"
#include "world/menu_sounds.h"
#include "world/party.h"

#include <fmt/core.h>

namespace {

constexpr int row_height = 20;
constexpr int rows_top = 8;

// These last from one call to the next, and even from one game to the next.
int target_cursor = 0;
// Never true while the cursor has no target, since only `set_targets_all` changes it.
bool targets_all = false;

// Keeps a reference to the request, so it must not outlive the caller's object.
struct TargetPicker {
    const TargetRequest& request;
    AttackDef attack;
    bool succeeded = false;

    bool teaching() const { return request.purpose == TargetPurpose::teach; }

    // A spell is taught to one living hero, whoever it could be cast on.
    int received_attack() const { return teaching() ? no_attack : request.attack; }
    TargetSetting setting() const { return teaching() ? TargetSetting::one : attack.target_setting; }
};

void set_targets_all(bool wanted) {
    targets_all = wanted && target_cursor != no_attack_target;
}

void place_cursor(const TargetPicker& picker) {
    // The remembered hero may not suit this attack, and then the search starts over from slot 0.
    if (!attack_usable_outside_battle(target_cursor, picker.received_attack()))
        target_cursor = next_attack_target_slot(1, 0, picker.received_attack(), TargetSearch::from_cursor);
    // Has to follow the placing of the cursor, which `set_targets_all` reads. The last choice
    // between one and all survives only for an attack that offers both.
    set_targets_all(picker.setting() == TargetSetting::all ||
                    (picker.setting() == TargetSetting::one_or_all && targets_all));
}

void move_cursor(const TargetPicker& picker, int direction) {
    target_cursor = next_attack_target_slot(direction, target_cursor, picker.received_attack());
    play_cursor_sound();
}

bool teach(const TargetPicker& picker, const ScreenLoop& screen) {
    constexpr int learned_from_items = 0;
    // `trylearn` takes the attack's number plus one.
    if (!trylearn(target_cursor, picker.request.attack + 1, learned_from_items)) {
        menu_sound(gen[gen_word::spell_not_learned_sound]);
        return false;
    }
    menu_sound(gen[gen_word::spell_learned_sound]);
    const std::string message =
        fmt::format("{} {} {}", hero_names[target_cursor], global_text(Text::learned), picker.attack.name);
    centerbox(screen_middle, 100, min_int(text_width(message) + 16, screen_width), 24, screen_box::main,
              screen.page());
    screen.print_centered(message, screen_middle, 95, ui_color::text);
    // Zero stands for no sound, and a value of 5 plays effect 4.
    if (picker.attack.sound_plus_one > 0)
        effect_play(picker.attack.sound_plus_one - 1);
    // The screen's loop is held up while this waits for a key, so the message has to be presented
    // here first.
    page_present(vpage);
    key_waitnew();
    return true;
}

bool confirm(const TargetPicker& picker, const ScreenLoop& screen) {
    if (target_cursor == no_attack_target) {
        play_cancel_sound();
        return false;
    }
    if (picker.teaching())
        return teach(picker, screen);
    // For `show` the comparison fails first, so the attack is not used and the picker reports
    // false.
    return picker.request.purpose == TargetPurpose::apply &&
           use_attack_outside_battle(picker.request.attack, target_cursor, average_caster,
                                     targets_all ? FieldTargets::whole_party : FieldTargets::one_hero);
}

// False when the screen closes.
bool take_keys(TargetPicker& picker, const ScreenLoop& screen) {
    if (pressed(Control::menu)) {
        play_cancel_sound();
        return false;
    }
    // With the whole party chosen there is no single hero to move from, so up and down do nothing
    // until left or right goes back to one.
    if (!targets_all && pressed(Control::up))
        move_cursor(picker, -1);
    if (!targets_all && pressed(Control::down))
        move_cursor(picker, 1);
    if (picker.setting() == TargetSetting::one_or_all &&
        (pressed(Control::left) || pressed(Control::right))) {
        play_cursor_sound();
        set_targets_all(!targets_all);
    }
    if (!pressed(Control::use))
        return true;
    picker.succeeded = confirm(picker, screen);
    return false;
}

// The stat that the attack changes, or else the hero's name.
std::string hero_label(const TargetPicker& picker, int slot) {
    const int stat = picker.attack.target_stat;
    // The range is tested before `stat` is used as an index below. A spell being taught changes no
    // stat now, so the name is shown for it too.
    if (picker.teaching() || !in_range_int(stat, 0, stat_count - 1))
        return hero_names[slot];
    const HeroState& hero = hero_states[slot];
    if (is_hp_or_mp(stat))
        return fmt::format("{}/{} {}", hero.cur[stat], hero.max[stat], stat_name(stat));
    return fmt::format("{} {}", hero.cur[stat], stat_name(stat));
}

void draw(const TargetPicker& picker, const ScreenLoop& screen) {
    const int x = picker.request.x_offset;
    centerbox(x + screen_middle, 47, 160, 88, screen_box::magic, screen.page());
    if (targets_all) {
        screen.fill(x + 84, rows_top, 152, row_height * active_party_size,
                    screen.blink() ? ui_color::highlight2 : ui_color::background);
    } else if (target_cursor != no_attack_target) {
        screen.fill(x + 84, rows_top + row_height * target_cursor, 152, row_height, ui_color::highlight2);
    }
    for (int slot = 0; slot < active_party_size; ++slot) {
        if (!slot_has_hero(slot))
            continue;
        // Rows belong to slots and not to heroes: slot 2 starts at 8 + 20 * 2 = 48 even if slot 1
        // is empty. The highlight above relies on the same sum.
        const int y = rows_top + row_height * slot;
        const bool chosen = slot == target_cursor;
        draw_active_hero(slot, x + 89, y, chosen ? Pose::marching : Pose::standing, screen);
        screen.print(hero_label(picker, slot), x + 119, y + 8, screen.entry_color(chosen));
    }
    const std::string& caption = picker.request.caption;
    centerbox_fuzzy(x + screen_middle, 100, text_width(caption) + 32, 16, screen_box::inset, screen.page());
    screen.print_centered(caption, x + screen_middle, 95, ui_color::text);
}

} // namespace

bool pick_outside_battle_target(const TargetRequest& request) {
    TargetPicker picker{.request = request, .attack = loadattackdata(request.attack)};
    place_cursor(picker);
    ScreenLoop screen({.backdrop = Backdrop::last_frame});
    pollkeys();
    screen.run([&] { return take_keys(picker, screen); }, [&] { draw(picker, screen); });
    forget_use_and_menu();
    return picker.succeeded;
}
