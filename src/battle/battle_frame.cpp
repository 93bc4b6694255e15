#include "battle/battle_frame.h"

#include "battle/attack_animation.h"
#include "battle/attack_queue.h"
#include "battle/battle_clock.h"
#include "battle/battle_context.h"
#include "battle/battle_debug_overlay.h"
#include "battle/battle_drawing.h"
#include "battle/battle_text.h"
#include "battle/deaths.h"
#include "battle/enemy_choice.h"
#include "battle/escape.h"
#include "battle/hero_menus.h"
#include "battle/hero_panel.h"
#include "battle/hero_targeting.h"
#include "battle/spoils.h"
#include "battle/sprite_motion.h"
#include "battle/victory_display.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "script/plot_strings.h"
#include "script/timers.h"

namespace {

// The alert and the timer share the foot of the screen.
constexpr int foot_y = 185;

void serve_debug_keys(BattleContext& battle) {
    if (pressed(Key::f4))
        force_escape(battle);
    if (pressed(Key::f5))
        battle.spoils.experience = max_experience_won;
    if (pressed(Key::f11))
        next_debug_overlay(battle);
}

// The key can count as held for as long as its lamp is on, so its repeats must not.
bool pause_key_struck() {
    return (keystate(Key::num_lock) & key_bit::just_struck) != 0;
}

void show_pause_banner() {
    constexpr int banner_y = 95;
    const std::string text = global_text(Text::pause);
    page_ditherrect(0, 0, screen_width, screen_height, ui_colors[ui_color::box_background(0)], vpage);
    text_printedged(text, (screen_width - battle_text_width(text)) / 2, banner_y, ui_colors[ui_color::text],
                    vpage);
    page_present(vpage);
    input_waitany();
}

void play_stage(BattleContext& battle) {
    const Stage& stage = battle.stage;
    if (battle.victory.begun())
        return;
    if (stage.attack && !stage.composed)
        compose_attack_animation(battle);
    if (stage.attack && stage.composed && !battle.escape.under_way())
        step_attack_animation(battle);
}

// Once the battle is won the turns still go round, but nobody takes one.
void take_turns(BattleContext& battle) {
    next_ready_hero(battle);
    next_ready_enemy(battle);
    if (battle.victory.begun())
        return;
    if (battle.enemy_to_act != nobody)
        pick_enemy_attack(battle);
    if (battle.menu.hero != nobody && !battle.targeting.attack)
        run_hero_menus(battle);
    if (battle.targeting.attack)
        hero_pick_targets(battle);
}

// The clock stands still while the stage is taken, and from the victory on.
void fight(BattleContext& battle) {
    battle.spawns_this_frame = 0;
    play_stage(battle);
    move_battle_sprites(battle);
    if (stage_free_for_attack(battle)) {
        advance_battle_clock(battle);
        start_queued_attack(battle);
    }
    take_turns(battle);
}

void draw_alert(BattleContext& battle) {
    if (battle.alert.frames_left <= 0)
        return;
    --battle.alert.frames_left;
    centerbox_fuzzy(screen_width / 2, foot_y + 5, 100, 16, 3, dpage);
    print_edged_centered(battle.alert.text, screen_width / 2, foot_y, ui_color::selected_item + battle.flash);
}

void draw_first_script_timer() {
    // Wider than a character, so that a longer text ends further from the edge.
    constexpr int width_per_character = 10;
    for (const ScriptTimer& timer : script_timers) {
        if (timer.speed <= 0 || timer.flags == 0 || !in_range_int(timer.string_plus_one, 1, plotstring_count))
            continue;
        const std::string& text = plotstrings[timer.string_plus_one - 1].text;
        print_edged(text, screen_width - width_per_character * size_of(text), foot_y, ui_color::text);
        return;
    }
}

// A timer that cuts the victory display short must not cost the party what it has yet to be shown.
void hand_over_remaining_items(BattleContext& battle) {
    while (battle.victory.begun() && hand_over_found_item(battle.spoils)) {
    }
}

} // namespace

std::optional<BattleOutcome> play_battle_frame(BattleContext& battle) {
    battle.flash ^= 1;
    animate_backdrop(battle);
    if (!preference(Preference::no_debug_keys))
        serve_debug_keys(battle);
    if (pause_key_struck())
        show_pause_banner();
    if (check_run_away_done(battle))
        return BattleOutcome::fled;

    fight(battle);

    draw_battle_scene(battle);
    draw_party_status(battle);
    run_victory_display(battle);
    draw_debug_overlay(battle);

    if (battle.outcome == Outcome::won && !battle.victory.begun() &&
        count_fading_enemies(battle.combatants) == 0)
        grant_battle_spoils(battle);
    if (battle.victory.phase == VictoryPhase::over)
        return BattleOutcome::won;
    if (battle.outcome == Outcome::lost)
        return BattleOutcome::wiped_out;

    draw_alert(battle);
    if (tick_script_timers_in_battle()) {
        hand_over_remaining_items(battle);
        return BattleOutcome::won;
    }
    draw_first_script_timer();
    return std::nullopt;
}
