/*
 * Converts text boxes between their stored records and the TextBox struct, and keeps their links
 * within what the game holds. A single layout describes the record for both loading and saving.
 * LoadTextBox() checks the number, decodes and then clamps against the record counts in `gen`;
 * SaveTextBox() checks the number but stores the box as given. The unclamped and unchecked pair
 * does the bare conversion, and the checked functions are built on it.
 */
#include "gamedata/text_boxes.h"

#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "gamedata/record_fields.h"

#include <cstdint>
#include <limits>

namespace {

// These words follow the lines and one spare byte, so they all start at odd bytes.
void effects_layout(RecordFields& fields, TextBox& box) {
    // 8 lines of 38 bytes and the spare one make 305. Each call below takes the next two bytes, so
    // their order is the file format: moving or adding one shifts everything after it.
    int offset = text_box_line_count * text_box_line_limit + 1;
    const auto next_word = [&](int& value) {
        fields.word_at_byte(offset, value);
        offset += 2;
    };
    const auto next_effect = [&](TextBoxEffect& effect) {
        next_word(effect.condition);
        next_word(effect.value);
    };
    next_effect(box.instead);
    next_word(box.set_tags_condition);
    next_word(box.set_tags[0]);
    next_word(box.set_tags[1]);
    next_effect(box.battle);
    next_effect(box.shop);
    next_word(box.hero_condition);
    next_word(box.hero_add);
    next_effect(box.next);
    next_effect(box.money);
    next_effect(box.door);
    next_effect(box.item);
    next_word(box.hero_swap);
    next_word(box.hero_lock);
}

void text_box_layout(RecordFields& fields, TextBox& box) {
    for (int line = 0; line < text_box_line_count; ++line)
        fields.padded_bytes(line * text_box_line_limit, text_box_line_limit, box.lines[line]);
    effects_layout(fields, box);

    // Word 174 spans bytes 348 and 349, and the first choice's text starts at 349. That leaves
    // only the first byte for flags.
    constexpr int flags = 174;
    fields.bit(flags, 0, box.has_choice);
    fields.bit(flags, 1, box.no_box);
    fields.bit(flags, 2, box.opaque);
    fields.bit(flags, 3, box.restore_music);
    fields.bit(flags, 4, box.portrait_box);
    fields.bit(flags, 5, box.stop_sound);

    // Each choice is 15 bytes of text followed at once by its tag: 349 + 15 = 364, and 367 + 15 =
    // 382. Byte 366 between them is unused here.
    fields.padded_bytes(349, text_box_choice_limit, box.choices[0].text);
    fields.word_at_byte(364, box.choices[0].tag);
    fields.padded_bytes(367, text_box_choice_limit, box.choices[1].text);
    fields.word_at_byte(382, box.choices[1].tag);

    fields.word(192, box.menu.condition);
    fields.word(193, box.vertical_position);
    fields.word(194, box.shrink);
    fields.word(195, box.text_color);
    fields.word(196, box.box_style);
    fields.word(197, box.backdrop_plus_one);
    fields.word(198, box.music_plus_one);
    fields.word(199, box.menu.value);
    fields.word(200, box.portrait_type);
    fields.sprite(text_box_word::portrait, box.portrait);
    fields.point(203, box.portrait_position);
    fields.word(205, box.sound_plus_one);
}

constexpr int max_tag = 999;
constexpr int max_script = 32767;
constexpr int max_money = 32000;
constexpr int max_hero_plus_one = 99;
constexpr int max_door = 199;

void clamp_magnitude(int& value, int limit) {
    value = clamp_int(value, wrapping_neg(limit), limit);
}

// The condition gets the same limits in every effect; the value's range depends on what it refers
// to.
void clamp_effect(TextBoxEffect& effect, int lowest, int highest) {
    clamp_magnitude(effect.condition, max_tag);
    effect.value = clamp_int(effect.value, lowest, highest);
}

// The highest records of each kind that a box may lead to.
struct LinkLimits {
    // These are the numbers of last records, not counts, so links stored plus one need one more
    // than this.
    int text_box = 0;
    int formation = 0;
    int shop = 0;
    int item = 0;
    int menu = 0;
};

LinkLimits links_of_game() {
    return {.text_box = gen[gen_word::last_text_box],
            .formation = gen[gen_word::last_formation],
            .shop = gen[gen_word::last_shop],
            .item = gen[gen_word::last_item],
            .menu = gen[gen_word::last_menu]};
}

// Negative values often carry a second meaning, so the lower ends differ: a script for `instead`
// and `next`, the price of an inn for `shop`, a loss for `money` and `item`. Items and shops are
// stored plus one: with 9 as the last item, the value may run from -10 to 10. Fields that are not
// named here, such as the backdrop and the music, pass through unchanged.
void clamp_box(TextBox& box, const LinkLimits& last) {
    const int item_count = wrapping_add(last.item, 1);
    clamp_effect(box.instead, -max_script, last.text_box);
    clamp_effect(box.next, -max_script, last.text_box);
    clamp_effect(box.menu, 0, last.menu);
    clamp_effect(box.money, -max_money, max_money);
    clamp_effect(box.battle, 0, last.formation);
    clamp_effect(box.item, wrapping_neg(item_count), item_count);
    clamp_effect(box.shop, -max_money, wrapping_add(last.shop, 1));
    clamp_effect(box.door, 0, max_door);
    for (int* tag : {&box.set_tags_condition, &box.set_tags[0], &box.set_tags[1], &box.hero_condition})
        clamp_magnitude(*tag, max_tag);
    for (int* hero : {&box.hero_add, &box.hero_swap, &box.hero_lock})
        clamp_magnitude(*hero, max_hero_plus_one);
}

bool game_has_text_box(int record) {
    return in_range_int(record, 0, gen[gen_word::last_text_box]);
}

} // namespace

TextBox LoadTextBox(int record) {
    if (!game_has_text_box(record)) {
        debug("LoadTextBox: invalid record: {}", record);
        // Box 0 stands in for a bad number. When 0 itself is out of range, a blank box is
        // returned, which also ends the recursion.
        return record != 0 ? LoadTextBox(0) : TextBox{};
    }
    TextBox box = load_text_box_unclamped(record);
    // Clamping happens only on this copy in memory. Saving it back would make the changes
    // permanent, so code that rewrites records should start from load_text_box_unclamped().
    clamp_box(box, links_of_game());
    return box;
}

bool SaveTextBox(const TextBox& box, int record) {
    if (!game_has_text_box(record)) {
        debug("SaveTextBox: invalid record: {}", record);
        return false;
    }
    // Values are not clamped on the way out; only the number of the record has been checked.
    return save_text_box_unchecked(box, record);
}

void ClearTextBox(TextBox& box) {
    box = {};
}

TextBox load_text_box_unclamped(int record) {
    return decode_record(text_box_layout, load_sized_record(game_lump(".say"), RecordKind::text_box, record));
}

void clamp_text_box_to_fixed_ranges(TextBox& box) {
    // A stored word reaches no record beyond these.
    constexpr int last_record = std::numeric_limits<std::int16_t>::max();
    // With 32767 as the last record, the upper end for items and shops becomes 32768, above any
    // signed 16-bit word, so positive links survive. Conditions, tags, money, heroes and doors
    // still meet their fixed limits, and a negative formation or menu becomes 0.
    clamp_box(box, {.text_box = last_record,
                    .formation = last_record,
                    .shop = last_record,
                    .item = last_record,
                    .menu = last_record});
}

bool save_text_box_unchecked(const TextBox& box, int record) {
    return store_sized_record(game_lump(".say"), RecordKind::text_box, record,
                              encode_record(text_box_layout, box, record_buffer_words(RecordKind::text_box)));
}
