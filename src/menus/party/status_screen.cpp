/*
 * Shows a hero's status on pages that the use key steps through, under a header common to them.
 * Loading a hero gathers the spell lists, the finished element lines and the portrait, and has to
 * follow a change of the slot; stats, points and level are read from the party's state in each
 * drawing. The element lines come from resist multipliers, turned one by one into texts by a
 * function that is also declared in the header. Renaming is a page in the cycle, but it opens a
 * screen of its own and then leads back to the stats.
 */
#include "menus/party/status_screen.h"

#include "battle/elemental_resists.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "gamedata/text_formats.h"
#include "graphics/frame_blit.h"
#include "graphics/input/player_controls.h"
#include "graphics/sprite_types.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/list_keys.h"
#include "graphics/widgets/scrollbar.h"
#include "menus/party/active_heroes.h"
#include "menus/party/rename_screen.h"
#include "menus/party/spell_rules.h"
#include "menus/screen_loop.h"
#include "menus/shops/trade_texts.h"
#include "world/game_lifecycle.h"
#include "world/menu_sounds.h"
#include "world/party.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// `take_keys` steps through these by number, so `status_page_count` has to match them.
enum class Page { stats, elements, rename };
constexpr int status_page_count = 3;

constexpr int line_height = 10;
constexpr int header_x = 142;
constexpr int points_x = 236;

struct StatusScreen {
    int slot = 0;
    Page page = Page::stats;
    std::vector<NamedSpellList> spell_lists{};
    std::vector<std::string> element_lines{};
    MenuCursorState scroll{.size = 10};
    SpritePair portrait{};
};

// Picks the text for a multiplier: 0 is immune, -0.5 absorbs, 0.25 resists, 1.5 is weak, and
// exactly 1 has no text. The test for nearly nothing comes first, so that a tiny value such as
// -0.000001 counts as immune and not as absorbing.
std::optional<Text> effect_pattern(float multiplier) {
    constexpr double next_to_nothing = 0.000005;
    if (std::abs(multiplier) < next_to_nothing)
        return Text::immune_to_element;
    if (multiplier < 0)
        return Text::absorbs_element;
    if (multiplier < 1)
        return Text::resists_element;
    if (multiplier > 1)
        return Text::weak_to_element;
    return std::nullopt;
}

// The result has at least one line, so `load_hero` gets a last line of 0 or more. Elements beyond
// the shorter of the two vectors are left out.
std::vector<std::string> element_lines(int slot) {
    const std::vector<std::string> names = element_names();
    const std::vector<float> multipliers = compute_hero_elemental_resists(slot);
    std::vector<std::string> lines;
    for (int element = 0; element < min_int(size_of(names), size_of(multipliers)); ++element) {
        if (const std::string line = elemental_effect_text(names[element], multipliers[element]);
            !line.empty())
            lines.push_back(line);
    }
    // Tested before the heading goes in, since with it the list would no longer be empty.
    if (lines.empty())
        return {global_text(Text::no_elemental_effects)};
    if (const std::string heading = global_text(Text::elemental_effects); !heading.empty())
        lines.insert(lines.begin(), heading);
    return lines;
}

void load_hero(StatusScreen& status) {
    status.spell_lists = named_spell_lists(status.slot);
    status.element_lines = element_lines(status.slot);
    MenuCursorState& scroll = status.scroll;
    scroll.last = size_of(status.element_lines) - 1;
    scroll.top = min_int(scroll.top, max_int(scroll.last - scroll.size, 0));

    // `party_slots` holds the hero's number plus one.
    const SpriteChoice portrait = loadherodata(party_slots[status.slot] - 1).portrait;
    // The last hero's portrait is freed before the same pair is loaded again. A negative picture
    // number means that the hero has no portrait.
    free_sprite_pair(status.portrait);
    if (portrait.picture >= 0)
        load_sprite_pair(status.portrait, sprite_type::portrait, portrait.picture, portrait.palette);
}

// "3/2/0/0"
std::string counters_text(std::span<const int> counters) {
    std::string text;
    // Signs are dropped, so -5 of 40 reads "5/40". The separator depends on `text`, which is empty
    // only before the first counter.
    for (const int counter : counters)
        text += fmt::format("{}{}", text.empty() ? "" : "/", wrapping_abs(counter));
    return text;
}

void draw_header(const StatusScreen& status, const ScreenLoop& screen) {
    if (status.portrait.sprite) {
        edgeboxstyle(262, 8, 50, 50, screen_box::inset - 1, screen.page());
        draw_sprite(status.portrait, 0, 262, 8, screen.page());
    }
    const int level = hero_states[status.slot].lev;
    const std::string level_word = global_text(Text::level);
    screen.print_centered(hero_names[status.slot], header_x, 20, ui_color::text);
    screen.print_centered(fmt::format("{} {}", level_word, level), header_x, 30, ui_color::text);
    // At the level cap there is no next level to gather experience for, so the line is left out.
    if (level < gen[gen_word::level_cap]) {
        const HeroExperience& experience = hero_exp[status.slot];
        const std::string to_go =
            fmt::format("{} {} {} {}", wrapping_sub(experience.needed, experience.gathered),
                        global_text(Text::experience), global_text(Text::for_next), level_word);
        screen.print_centered(to_go, header_x, 40, ui_color::text);
    }
}

void draw_points(const StatusScreen& status, const ScreenLoop& screen) {
    const HeroState& hero = hero_states[status.slot];
    const auto line = [&](std::string_view text, int y) {
        screen.print_centered(text, points_x, y, ui_color::text);
    };
    // MP and level MP are shown only if the hero has a named list that uses them, whatever the
    // counters hold.
    const auto casts_with = [&](SpellListType type) {
        return std::ranges::count(status.spell_lists, type, &NamedSpellList::type) > 0;
    };
    line(global_text(Text::hp), 65);
    line(counters_text(std::array{hero.cur[Stat::hp], hero.max[Stat::hp]}), 75);
    if (casts_with(SpellListType::mp)) {
        line(global_text(Text::mp), 95);
        line(fmt::format("{}/{}", hero.cur[Stat::mp], hero.max[Stat::mp]), 105);
    }
    if (casts_with(SpellListType::level_mp)) {
        const std::span<const int> counters = level_mp[status.slot];
        line(global_text(Text::level_mp), 125);
        line(counters_text(counters.first(level_mp_count / 2)), 135);
        line(counters_text(counters.last(level_mp_count / 2)), 145);
    }
    screen.print_centered(money_text(gold), points_x, 167, ui_color::money);
}

void draw_stats(int slot, const ScreenLoop& screen) {
    constexpr int first_listed = static_cast<int>(Stat::attack);
    for (int stat = first_listed; stat < stat_count; ++stat) {
        const int y = 62 + line_height * (stat - first_listed);
        screen.print(stat_name(stat), 20, y, ui_color::text);
        screen.print_right(std::to_string(hero_states[slot].cur[stat]), 148, y, ui_color::text);
    }
}

void draw_elements(const StatusScreen& status, const ScreenLoop& screen) {
    const MenuCursorState& scroll = status.scroll;
    draw_scrollbar_state(scroll, {.x = 14, .y = 60, .width = 292, .height = 120}, screen_box::main - 1,
                         screen.page());
    // The last line is included, which is why a page holds one more than `size`.
    for (int line = scroll.top; line <= min_int(scroll.top + scroll.size, scroll.last); ++line)
        screen.print(status.element_lines[line], 20, 64 + line_height * (line - scroll.top), ui_color::text);
}

void draw(const StatusScreen& status, const ScreenLoop& screen) {
    centerbox_fuzzy(screen_middle, 100, 304, 184, screen_box::main, screen.page());
    centerbox(screen_middle, 36, 292, 40, screen_box::inset, screen.page());
    if (status.page == Page::stats) {
        centerbox(84, 120, 140, 120, screen_box::inset, screen.page());
        centerbox(points_x, 120, 140, 120, screen_box::inset, screen.page());
        draw_stats(status.slot, screen);
        draw_points(status, screen);
    } else {
        centerbox(screen_middle, 120, 292, 120, screen_box::inset, screen.page());
        if (status.page == Page::elements)
            draw_elements(status, screen);
    }
    draw_header(status, screen);
}

// False when the player cancelled, which closes this screen too.
bool offer_renaming(StatusScreen& status, const ScreenLoop& screen) {
    draw(status, screen);
    rename_hero_screen(status.slot, Renaming::cancellable);
    screen.restore_backdrop();
    // If the page stayed at `rename`, `take_keys` would open the rename screen again the next time
    // it runs.
    status.page = Page::stats;
    return !pressed(Control::menu);
}

// False when the screen closes.
bool take_keys(StatusScreen& status, const ScreenLoop& screen) {
    if (pressed(Control::menu))
        return false;
    if (pressed(Control::use)) {
        // The remainder leads from the last page back to the first: (2 + 1) % 3 = 0.
        status.page = static_cast<Page>((static_cast<int>(status.page) + 1) % status_page_count);
        play_cursor_sound();
    }
    if (switch_hero_keys(status.slot))
        load_hero(status);
    if (status.page == Page::elements) {
        menu_sound_on_keys();
        list_scroll_keys(status.scroll);
    }
    // Tested after the page and the hero may have changed, so renaming opens in the same call that
    // reaches its page.
    if (status.page == Page::rename && hero_states[status.slot].rename_on_status)
        return offer_renaming(status, screen);
    return true;
}

} // namespace

std::string elemental_effect_text(std::string_view element, float multiplier) {
    const std::optional<Text> pattern = effect_pattern(multiplier);
    if (!pattern)
        return "";
    const auto percent = [](double fraction) {
        constexpr int digits = 3;
        return format_significant(fraction, digits);
    };
    std::string text = global_text(*pattern);
    replace_substring(text, "$E", element);
    // The pattern decides which of these numbers appears. A multiplier of 0.25 gives the fractions
    // 0.25 for $D, -0.75 for $X, 0.75 for $R and -0.25 for $A, so $R suits a resisting text. For
    // 1.5, $X is the extra 0.5, and for -0.5, $A is the absorbed 0.5.
    replace_substring(text, "$D", percent(multiplier));
    replace_substring(text, "$X", percent(multiplier - 1.0));
    replace_substring(text, "$R", percent(1.0 - multiplier));
    replace_substring(text, "$A", percent(-multiplier));
    return text;
}

void run_status_screen(int slot) {
    if (!is_active_hero(slot))
        return;
    StatusScreen status{.slot = slot};
    load_hero(status);
    ScreenLoop screen;
    screen.open();
    screen.run([&] { return take_keys(status, screen); }, [&] { draw(status, screen); });
    play_cancel_sound();
    // Forgotten here so that the caller does not act on the press that closed this screen.
    forget_use_and_menu();
}
