/*
 * Shows the results of a won battle as a chain of phases: rewards, levels, learned spells, found
 * items, closing and over. Each frame the current phase gives a page of lines, which may be empty,
 * and the keys decide whether it moves on. The place in the chain, the current line and the spell
 * cursor are kept in the battle, so each call goes on where the last one stopped. Found items
 * enter the inventory only as their lines come up, so the display has to run through the items
 * phase for the party to get them all.
 */
#include "battle/victory_display.h"

#include "battle/battle_context.h"
#include "battle/battle_text.h"
#include "battle/spoils.h"
#include "gamedata/global_texts.h"
#include "gamedata/record_names.h"
#include "graphics/audio/audio.h"
#include "graphics/input/player_controls.h"
#include "graphics/pages.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"

#include <fmt/core.h>

namespace {

constexpr int gold_y = 16;
constexpr int experience_y = 28;
constexpr int first_level_y = 12;
constexpr int level_spacing = 10;
constexpr int single_line_y = 22;

constexpr int spells_per_hero = spell_list_count * spells_per_list;

struct VictoryLine {
    std::string text;
    int y = 0;
};

using VictoryPage = std::vector<VictoryLine>;

bool dismissed() {
    return pressed(Control::use) || pressed(Control::menu);
}

// The experience is already one hero's share by now, since the spoils were divided when they were
// granted. With neither gold nor experience the page is empty and gets skipped.
VictoryPage rewards_page(const Spoils& spoils) {
    VictoryPage page;
    if (spoils.gold > 0)
        page.push_back(
            {fmt::format("{} {} {}!", global_text(Text::found_gold), spoils.gold, global_text(Text::gold)),
             gold_y});
    if (spoils.experience > 0)
        page.push_back(
            {fmt::format("{} {} {}!", global_text(Text::gained), spoils.experience, global_text(Text::exp)),
             experience_y});
    return page;
}

VictoryPage levels_page(const Combatants& combatants) {
    VictoryPage page;
    for (const int slot : hero_slots) {
        const int gained = hero_states[slot].lev_gain;
        if (!combatants[slot].holds_hero || gained <= 0)
            continue;
        const std::string news = gained == 1 ? global_text(Text::level_up_for)
                                             : fmt::format("{} {}", gained, global_text(Text::levels_for));
        // The row follows the slot and not the count of lines, so slot 2 stands at 12 + 10 * 2 =
        // 32 even when nobody above it gained a level.
        page.push_back({news + " " + combatants[slot].name, first_level_y + level_spacing * slot});
    }
    return page;
}

// These two give the next line of their kind, and an empty one after the last.

std::string next_learned_spell(BattleContext& battle) {
    // Counts through all spells of all heroes in one row. Dividing by spells_per_hero gives the
    // hero, and the remainder gives the spell's bit, which is split again into a list and a place
    // in that list.
    int& cursor = battle.victory.next_spell;
    while (cursor < active_party_size * spells_per_hero) {
        const int slot = cursor / spells_per_hero;
        // The cursor moves on before the tests, so neither a skipped spell nor an announced one is
        // met again in a later frame.
        const int bit = cursor++ % spells_per_hero;
        if (!battle.combatants[slot].holds_hero || !learned_spell_bits[slot][bit])
            continue;
        const AttackDef& spell =
            *battle_attack(battle, spell_lists[slot][bit / spells_per_list][bit % spells_per_list]);
        // Sounds once for each spell, because this function runs when a line is fetched and not
        // each time it is drawn.
        if (spell.learn_sound_plus_one > 0)
            effect_play(spell.learn_sound_plus_one - 1);
        return fmt::format("{} {} {}", battle.combatants[slot].name, global_text(Text::learned), spell.name);
    }
    return {};
}

std::string next_found_item(BattleContext& battle) {
    // Asking for the line also gives the items away, so it must not be called merely to draw the
    // line again.
    const FoundItem* found = hand_over_found_item(battle.spoils);
    if (!found)
        return {};
    if (found->count == 1)
        return global_text(Text::found_an_item) + " " + item_name(found->item);
    return fmt::format("{} {} {}", global_text(Text::found_items), found->count, item_name(found->item));
}

// Stays on a page until it is dismissed, and passes over an empty one.
VictoryPage show_once(VictoryDisplay& victory, VictoryPage page, VictoryPhase next) {
    // The page is returned even in the frame of the key, so it is drawn once more and the next
    // phase starts with the following frame.
    if (page.empty() || dismissed())
        victory.phase = next;
    return page;
}

VictoryPage single_line(const VictoryDisplay& victory) {
    return {{victory.line, single_line_y}};
}

// Passes on to the next phase, without a box, when the line of its kind has run out.
bool take_next_line(BattleContext& battle, std::string (*next_line)(BattleContext&), VictoryPhase next) {
    VictoryDisplay& victory = battle.victory;
    // The line is kept so that later frames can draw it without fetching another. An empty line
    // therefore means that the next one is due.
    victory.line = next_line(battle);
    if (!victory.line.empty())
        return true;
    victory.phase = next;
    victory.box = false;
    return false;
}

// A key clears the spell, and the next one follows a frame later.
VictoryPage show_learned_spells(BattleContext& battle) {
    VictoryDisplay& victory = battle.victory;
    if (victory.line.empty())
        return take_next_line(battle, next_learned_spell, VictoryPhase::items) ? single_line(victory)
                                                                               : VictoryPage{};
    // Tested only for a line fetched in an earlier frame, so a spell is shown for at least one
    // frame before a key can clear it. The box stays up in the frame without a line.
    if (dismissed()) {
        victory.line.clear();
        return {};
    }
    return single_line(victory);
}

// The items are shown until the frame of the key, and the next ones are handed over a frame later.
VictoryPage show_found_items(BattleContext& battle) {
    VictoryDisplay& victory = battle.victory;
    if (victory.line.empty() && !take_next_line(battle, next_found_item, VictoryPhase::closing))
        return {};
    // Copied before the key can clear the line, so this frame still shows it. Unlike a spell, a
    // freshly fetched item can be dismissed in the very frame it appears.
    VictoryPage page = single_line(victory);
    if (dismissed())
        victory.line.clear();
    return page;
}

VictoryPage advance_victory(BattleContext& battle) {
    VictoryDisplay& victory = battle.victory;
    switch (victory.phase) {
    case VictoryPhase::rewards:
        return show_once(victory, rewards_page(battle.spoils), VictoryPhase::levels);
    case VictoryPhase::levels:
        return show_once(victory, levels_page(battle.combatants), VictoryPhase::spells);
    case VictoryPhase::spells:
        return show_learned_spells(battle);
    case VictoryPhase::items:
        return show_found_items(battle);
    case VictoryPhase::closing:
        victory.phase = VictoryPhase::over;
        return {};
    // Covers the time before the spoils are granted as well as the time after the end, when the
    // display has nothing to do.
    default:
        return {};
    }
}

} // namespace

void run_victory_display(BattleContext& battle) {
    const VictoryPage page = advance_victory(battle);
    // Once a page has had a line the box stays up through empty frames, until take_next_line runs
    // out of lines and takes it down.
    battle.victory.box |= !page.empty();
    if (battle.victory.box)
        centerbox_fuzzy(screen_width / 2, 30, 280, 50, 1, dpage);
    for (const VictoryLine& line : page)
        print_edged_centered(line.text, screen_width / 2, line.y, ui_color::text);
}
