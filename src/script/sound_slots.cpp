/*
 * Passes sound numbers through unchanged until a slot is first filled, and from then on looks them
 * up in the slots. Emptying every slot does not end this; reset_sound_slots() does.
 */
#include "script/sound_slots.h"

#include "foundation/numbers.h"

#include <array>
#include <optional>

bool sound_remap_on = false;

namespace {

constexpr int no_sound = -1;

std::array<std::optional<int>, remap_slot_count> sfx_remap;

} // namespace

void fill_sound_slot(int slot, int sound) {
    if (valid_index(sfx_remap, slot)) {
        sound_remap_on = true;
        sfx_remap[slot] = sound;
    }
}

void empty_sound_slot(int slot) {
    if (valid_index(sfx_remap, slot))
        sfx_remap[slot].reset();
}

int remap_sound_slot(int number) {
    if (!sound_remap_on)
        return number;
    // Slots run from 0 to 7, so 8 already gives sound 0.
    return valid_index(sfx_remap, number) ? sfx_remap[number].value_or(no_sound) : 0;
}

void reset_sound_slots() {
    sound_remap_on = false;
    sfx_remap = {};
}
