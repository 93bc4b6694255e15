// The game's numbered flags, conditions on them, and the tags that mirror the party and its items.
#pragma once

#include <array>

constexpr int tag_count = 2048;

// Sixteen tags to a word.
extern std::array<int, tag_count / 16> tags;

// A tag outside the array is logged, reads as clear and cannot be set.
bool tag_is_set(int tag);
void set_tag(int tag, bool value);

// Sets tag n for n above 1 and clears it for -n; anything else does nothing.
void apply_tag_change(int change);

// Clears the tags that a save holds, which are all but the last sixteen.
void clear_tags();

// Condition n asks that tag n be set and -n that it be clear, except that 1 is never and -1 always.
// Condition 0, and one that names no tag, give the fallback.
bool check_tag_condition(int condition, bool fallback);

// Reads which tags the game's heroes and items have. Must precede the two below in each game.
void build_tag_tables();

// These tags change only when asked to, so one that a script has set holds until then.
void set_hero_tags();
void set_item_tags();
