/*
 * Looks up and stores tag names and builds the captions that show a tag condition. The sign of a
 * condition tells whether the tag must be on or off, and its magnitude is the tag's number, which
 * is also the record in the lump. Conditions -1, 0 and 1 test no tag and take fixed names instead.
 */
#include "gamedata/tag_names.h"

#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/records.h"
#include "foundation/strings.h"
#include "gamedata/record_strings.h"

#include <fmt/core.h>

#include <array>
#include <cstdlib>

namespace {

constexpr int name_limit = 20;

std::string_view fixed_name(int condition, const FixedConditionNames& names) {
    switch (condition) {
    case 0:
        return names.zero;
    case 1:
        return names.one;
    case -1:
        return names.minus_one;
    default:
        return "";
    }
}

} // namespace

std::string tag_name(int condition) {
    if (in_range_int(condition, -1, 1))
        return std::string(fixed_name(condition, {.one = "Never", .minus_one = "Always"}));
    // A game whose author named no tag has no lump, and the tag overlay asks for names on every frame.
    const std::string lump = game_lump(".tmn");
    if (!file_exists(lump))
        return "";
    // Tag 7 and its negation -7 share record 7, hence the magnitude.
    return read_record_string(wrapping_abs(condition), lump, tag_name_record_size, 0, name_limit);
}

void save_tag_name(std::string_view name, int tag) {
    if (tag < 0)
        return;
    std::array<int, tag_name_record_size / 2> record{};
    string_to_intbuf(name, record, 0, name_limit);
    storerecord_file(record, game_lump(".tmn"), size_of(record), tag);
}

std::string onoff_text(int condition) {
    return condition < 0 ? "OFF" : "ON";
}

std::string tag_condition_caption(int condition, std::string_view caption, const FixedConditionNames& names) {
    std::string name(fixed_name(condition, names));
    // A fixed name left empty, or a condition that tests a real tag, falls back to the usual name.
    if (name.empty())
        name = tag_name(condition);
    // Widened before taking the magnitude, since the lowest int has no positive counterpart.
    const std::string text = fmt::format("{}{}{}={}", caption, caption.empty() ? "" : " ",
                                         std::abs(std::int64_t{condition}), onoff_text(condition));
    // A name of blanks counts as none, so the caption never ends in empty parentheses.
    return trim(name).empty() ? text : fmt::format("{} ({})", text, trim(name));
}

std::string tag_condition_caption_default(int condition, std::string_view caption) {
    return tag_condition_caption(condition, caption,
                                 {.zero = "N/A", .one = "Unchangeable", .minus_one = "Unchangeable"});
}
