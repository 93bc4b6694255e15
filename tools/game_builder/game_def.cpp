/*
 * Small helpers that fill in game definitions: switching bits in the game's own gen, and making
 * text boxes and shops from short arguments.
 */
#include "game_builder/game_def.h"

#include "foundation/bit_arrays.h"
#include "foundation/strings.h"

void set_preference(GameDef& game, Preference which, bool on) {
    setbit(game.gen, gen_word::preference_bits, static_cast<int>(which), on);
}

void set_rule(GameDef& game, Rule which, bool on) {
    setbit(game.gen, gen_word::rule_bits, static_cast<int>(which), on);
}

TextBox text_box_saying(std::string_view text) {
    TextBox box;
    const std::vector<std::string> lines = split_string(text);
    // Lines beyond text_box_line_count are dropped, and unused ones stay blank.
    for (int i = 0; i < min_int(size_of(lines), text_box_line_count); ++i)
        box.lines[i] = lines[i];
    return box;
}

ShopDef shop_offering(std::string_view name, std::initializer_list<ShopOption> options) {
    ShopDef shop{.name = std::string(name)};
    // Each option's enum value is its index in the flags.
    for (const ShopOption option : options)
        shop.options[static_cast<int>(option)] = true;
    return shop;
}
