// Text box definitions, in the ".say" lump.
#pragma once

#include "gamedata/sprite_choice.h"

#include <array>
#include <string>

constexpr int text_box_line_count = 8;
constexpr int text_box_line_limit = 38;
constexpr int text_box_choice_limit = 15;

// The value of `shrink` that fits the box to its last line.
constexpr int shrink_to_fit = -1;

enum class PortraitType { none, fixed, hero_by_rank, hero_by_slot };

// Something that a box does when a tag condition holds. Here a condition of 0 never does.
struct TextBoxEffect {
    int condition = 0;
    int value = 0;

    bool operator==(const TextBoxEffect&) const = default;
};

struct TextBoxChoice {
    std::string text{};
    int tag = 0; // above 1 sets that tag, below -1 clears its negation

    bool operator==(const TextBoxChoice&) const = default;
};

struct TextBox {
    std::array<std::string, text_box_line_count> lines{};

    // On opening.
    TextBoxEffect instead{}; // a text box, or a script negated
    int set_tags_condition = 0;
    std::array<int, 2> set_tags{}; // each like the tag of a choice
    TextBoxEffect menu{};
    int backdrop_plus_one = 0;
    int music_plus_one = 0;
    int sound_plus_one = 0;

    // On closing.
    bool restore_music = false;
    bool stop_sound = false;
    TextBoxEffect money{};
    TextBoxEffect battle{}; // a formation
    TextBoxEffect item{};   // an item + 1 to gain, or negated to lose
    TextBoxEffect shop{};   // a shop + 1, the price of an inn negated, or 0 for a free rest
    int hero_condition = 0;
    int hero_add = 0;  // a hero + 1 who joins, or negated who leaves
    int hero_swap = 0; // a hero + 1 who becomes active, or negated who goes to the reserve
    int hero_lock = 0; // a hero + 1 to unlock, or negated to lock
    TextBoxEffect door{};
    TextBoxEffect next{}; // a text box, or a script negated

    bool has_choice = false;
    std::array<TextBoxChoice, 2> choices{};

    int vertical_position = 0;  // in steps of 4 pixels
    int shrink = shrink_to_fit; // likewise
    int text_color = 0;         // 0: the interface's text colour
    int box_style = 0;
    bool no_box = false;
    bool opaque = false;

    PortraitType portrait_type = PortraitType::none;
    SpriteChoice portrait{}; // for a hero's portrait, the picture is the rank or party slot
    SpritePoint portrait_position{};
    bool portrait_box = false;

    bool operator==(const TextBox&) const = default;
};

// Conditions and effects are clamped to what the game has. An invalid number is logged and gives box 0.
TextBox LoadTextBox(int record);
bool SaveTextBox(const TextBox& box, int record);
void ClearTextBox(TextBox& box);

// The same without the test of the number and without clamping, so that a box can be rewritten unharmed.
TextBox load_text_box_unclamped(int record);
bool save_text_box_unchecked(const TextBox& box, int record);

// The clamps of LoadTextBox() that need none of the game's record counts: the links to other records keep
// their numbers, and only the ends that no count sets apply to them.
void clamp_text_box_to_fixed_ranges(TextBox& box);

// For code that works on the record as stored.
namespace text_box_word {
constexpr int portrait = 201;
constexpr int portrait_palette = portrait + 1;
} // namespace text_box_word
