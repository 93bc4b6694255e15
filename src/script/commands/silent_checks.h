// How commands test and correct their arguments without reporting anything.
#pragma once

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/party.h"

// `last_word` is the gen_word with the highest record number. Scripts can raise that word, but no game holds
// more records than 16 bits can count.
inline bool valid_record(int number, int last_word) {
    return in_range_int(number, 0, min_int(gen[last_word], int16_max));
}

constexpr bool valid_party_slot(int slot) {
    return in_range_int(slot, 0, last_party_slot);
}

constexpr int nearest_party_slot(int slot) {
    return clamp_int(slot, 0, last_party_slot);
}

constexpr bool valid_walker(int walker) {
    return in_range_int(walker, 0, walker_count - 1);
}

constexpr int nearest_walker(int walker) {
    return clamp_int(walker, 0, walker_count - 1);
}

// The sign is dropped first, so -1 is right and not left.
constexpr Direction direction_by_magnitude(int number) {
    return wrap_direction(wrapping_abs(number));
}

inline bool valid_map_layer(int layer) {
    return valid_index(map_layers, layer);
}
