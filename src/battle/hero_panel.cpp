/*
 * Draws a row of gauges, name, HP and status letters for each hero, then the caption, then the
 * menus through draw_hero_menus(). Drawing also advances state: a call to draw_party_status()
 * moves each shown HP bar by at most one pixel and takes one frame off the caption, so a second
 * call in a frame would double both speeds. opening_hp_bar_width() gives the starting length from
 * which draw_hp_bar() goes on. Once the victory has begun, nothing is drawn and both stand still.
 */
#include "battle/hero_panel.h"

#include "battle/attack_queue.h"
#include "battle/battle_context.h"
#include "battle/battle_text.h"
#include "battle/hero_menu_drawing.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/font.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"

#include <fmt/core.h>

namespace {

constexpr int first_row_y = 5;
constexpr int row_height = 10;
constexpr int bar_height = 9;

// The inside of a gauge, round which its box is drawn.
struct Gauge {
    int x;
    int width;
};

constexpr Gauge ready_gauge{.x = 2, .width = 130};
constexpr Gauge hp_gauge{.x = 137, .width = 87};
// The 130 pixels stand for 1001 units, so a meter of 1000 gives 129.9 and rounds to a full gauge.
constexpr double meter_per_pixel = 7.7;

constexpr int name_right_x = 128;
constexpr int hp_text_x = 136;
constexpr int first_marker_x = 217;

void draw_gauge(Gauge gauge, int y, int filled, int color) {
    // The box reaches one pixel beyond the bar on every side, and is drawn even when the bar is
    // empty.
    edgeboxstyle(gauge.x - 1, y - 1, gauge.width + 2, bar_height + 2, 0, dpage);
    if (filled > 0)
        page_rectangle(gauge.x, y, filled, bar_height, ui_colors[color], dpage);
}

// Follows a hero's attack through its stages: choosing targets, being carried out, and waiting in
// the queue. The attack pointers are tested first, because the slot beside them counts only while
// there is an attack.
bool is_busy(const BattleContext& battle, int slot) {
    return (battle.targeting.attack && slot == battle.menu.hero) ||
           (battle.stage.attack && slot == battle.stage.actor) || has_blocking_queued_attack(battle, slot);
}

void draw_ready_meter(const BattleContext& battle, int slot, int y) {
    const Combatant& hero = battle.combatants[slot];
    const bool busy = is_busy(battle, slot);
    // A busy hero shows a full gauge in the ordinary colour, whatever its meter says. A dead one
    // shows an empty gauge.
    const int filled = busy ? ready_gauge.width : round_to_int(hero.ready_meter / meter_per_pixel);
    draw_gauge(ready_gauge, y, hero.alive() ? filled : 0,
               hero.ready && !busy ? ui_color::ready_meter_full : ui_color::ready_meter);
}

// The bar creeps toward its true length, and blinks while that is more than the gauge holds.
void draw_hp_bar(BattleContext& battle, int slot, int y) {
    const Vitals& vitals = battle.combatants[slot].vitals;
    // Computed in 64 bits, since the width times a large HP can exceed an int. The divisor is at
    // least 1, for a maximum of 0. With 50 of 200 HP the goal is 87 * 50 / 200, rounded down to
    // 21.
    const std::int64_t goal =
        floor_div64(std::int64_t{hp_gauge.width} * vitals.cur[Stat::hp], max_int(vitals.max[Stat::hp], 1));
    int& width = battle.heroes[slot].hp_bar_width;
    width = saturate_to_int32(std::int64_t{width} + sign_of(goal - width));
    // Must be tested before the width is cut. With HP above the maximum the bar steps from 87 to
    // 88 and is cut back to 87 in every frame, so it keeps blinking.
    const bool overflows = width > hp_gauge.width;
    width = min_int(width, hp_gauge.width);
    draw_gauge(hp_gauge, y, width, ui_color::health_bar + (overflows ? battle.flash : 0));
}

void draw_status_markers(const Vitals& vitals, int y, int color) {
    constexpr std::pair<int, int> markers[] = {{status_register::poison, gen_word::poison_character},
                                               {status_register::stun, gen_word::stun_character},
                                               {status_register::mute, gen_word::mute_character}};
    // Letters go from right to left, and a status the hero lacks leaves no gap.
    int x = first_marker_x;
    for (const auto& [status, word] : markers) {
        if (!vitals.has_status(status))
            continue;
        print_edged(std::string(1, static_cast<char>(gen[word])), x, y, color);
        x -= glyph_size;
    }
}

void draw_hero_row(BattleContext& battle, int slot) {
    const int y = first_row_y + row_height * slot;
    if (!preference(Preference::hide_ready_meters))
        draw_ready_meter(battle, slot, y);
    if (!preference(Preference::hide_hp_bars))
        draw_hp_bar(battle, slot, y);

    const Combatant& hero = battle.combatants[slot];
    // With no menu open menu.hero is nobody, which matches no slot, so no row is highlighted.
    const int color = slot == battle.menu.hero ? ui_color::selected_item + battle.flash : ui_color::menu_item;
    print_edged(hero.name, name_right_x - battle_text_width(hero.name), y, color);
    print_edged(fmt::format("{}/{}", hero.hp(), hero.vitals.max[Stat::hp]), hp_text_x, y, color);
    draw_status_markers(hero.vitals, y, color);
}

void draw_caption(Caption& caption) {
    if (caption.frames_left <= 0)
        return;
    // Counts down during the delay as well, so the delay is part of the total: with 40 frames and
    // a delay of 10 the text is seen for 30.
    --caption.frames_left;
    if (caption.delay > 0) {
        --caption.delay;
        return;
    }
    centerbox(screen_width / 2, 186, 310, 16, 1, dpage);
    print_edged_centered(caption.text, screen_width / 2, 181, ui_color::text);
}

} // namespace

int opening_hp_bar_width(const Vitals& hero) {
    // Full HP gives 88, one more than the gauge holds, and the first draw_hp_bar() steps it to 87
    // before testing for overflow, so it does not blink. The 1.0 also moves the product to
    // floating point, out of reach of int overflow.
    return round_to_int((hp_gauge.width + 1.0) * hero.cur[Stat::hp] / max_int(hero.max[Stat::hp], 1));
}

void draw_party_status(BattleContext& battle) {
    if (battle.victory.begun())
        return;
    for (const int slot : hero_slots) {
        if (battle.combatants[slot].holds_hero)
            draw_hero_row(battle, slot);
    }
    draw_caption(battle.caption);
    if (battle.menu.hero != nobody)
        draw_hero_menus(battle);
}
