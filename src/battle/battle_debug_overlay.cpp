/*
 * Shows battle state as text, either one line with a meter bar for each combatant or one line for
 * each queue entry. The choice is kept in the battle context: next_debug_overlay steps through the
 * values and draw_debug_overlay draws the current one, without changing the battle.
 */
#include "battle/battle_debug_overlay.h"

#include "battle/battle_context.h"
#include "battle/battle_text.h"
#include "foundation/numbers.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/ui_colors.h"

#include <fmt/core.h>

namespace {

constexpr int line_height = 10;

std::string combatant_line(const BattleContext& battle, int slot) {
    const Combatant& combatant = battle.combatants[slot];
    // Targeting belongs to the hero with the menu, so every other slot gets null. The line then
    // prints a=0, which is why real attacks are shown with their id plus one.
    const AttackDef* chosen = slot == battle.menu.hero ? battle.targeting.attack : nullptr;
    std::string line = fmt::format("v={:d} tm={:d} hp={} dz={} a={}", combatant.sprite.visible,
                                   battle.targeting.candidates.test(slot), combatant.hp(), combatant.dying,
                                   chosen ? chosen->id + 1 : 0);
    if (is_foe_slot(slot))
        line += fmt::format(" fm={}", battle.formation.slots[slot - first_foe_slot].enemy_plus_one);
    return line;
}

void draw_sprite_debug_values(const BattleContext& battle) {
    constexpr int top = 80;
    constexpr double meter_per_pixel = 10;
    for (const int slot : combatant_slots) {
        // The slot number fixes the row: slot 0 is at 80 and slot 5 at 130.
        const int y = top + line_height * slot;
        const int color = is_party_slot(slot) ? ui_color::selected_item : ui_color::selected_disabled;
        // A meter of 300 gives a bar of 30 pixels. Below half a pixel the width rounds to 0 and no
        // bar is drawn.
        if (const int width = round_to_int(battle.combatants[slot].ready_meter / meter_per_pixel); width > 0)
            page_rectangle(0, y, width, 4, ui_colors[color], dpage);
        print_edged(combatant_line(battle, slot), 20, y, color);
    }
}

std::string queue_line(const BattleContext& battle, const QueuedAttack& entry) {
    if (!entry.attack)
        return "-";
    std::string line = fmt::format("{} {}:{} {}:{} ", entry.delay, battle.combatants[entry.attacker].name,
                                   entry.attacker, entry.attack->name, entry.attack->id);
    for (const int target : entry.targets)
        line += fmt::format("{}{}", target_pointer, target);
    // The line ends in B for a blocking entry or N for another, and a d follows if it must not
    // retarget.
    return line + (entry.blocking ? " B" : " N") + (entry.no_retarget ? "d" : "");
}

void draw_attack_queue_debug(const BattleContext& battle) {
    // Entries that would fall below the screen are left out.
    const int lines = min_int(size_of(battle.queue), screen_height / line_height);
    for (int index = 0; index < lines; ++index)
        print_edged(queue_line(battle, battle.queue[index]), 0, line_height * index, ui_color::text);
}

} // namespace

void next_debug_overlay(BattleContext& battle) {
    // This relies on queue being the last enumerator. The order is none, combatants, queue, and
    // none again.
    constexpr int overlay_count = static_cast<int>(DebugOverlay::queue) + 1;
    battle.overlay = static_cast<DebugOverlay>((static_cast<int>(battle.overlay) + 1) % overlay_count);
}

void draw_debug_overlay(const BattleContext& battle) {
    if (battle.overlay == DebugOverlay::combatants)
        draw_sprite_debug_values(battle);
    if (battle.overlay == DebugOverlay::queue)
        draw_attack_queue_debug(battle);
}
