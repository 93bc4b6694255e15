/*
 * Holds the general data in one global array and gives typed access to its element count, switches
 * and camera mode, with no copy kept elsewhere.
 */
#include "gamedata/general_data.h"

#include "foundation/bit_arrays.h"
#include "foundation/numbers.h"

std::array<int, gen_size> gen{};

int element_count() {
    // The result sizes and indexes lists, so a stored 70 becomes 64 and a stored -1 becomes 0.
    return clamp_int(gen[gen_word::element_count], 0, max_elements);
}

bool suspended(Suspend what) {
    return readbit(gen, gen_word::suspend_bits, static_cast<int>(what));
}

void set_suspended(Suspend what, bool on) {
    setbit(gen, gen_word::suspend_bits, static_cast<int>(what), on);
}

bool preference(Preference which) {
    return readbit(gen, gen_word::preference_bits, static_cast<int>(which));
}

void set_preference(Preference which, bool on) {
    setbit(gen, gen_word::preference_bits, static_cast<int>(which), on);
}

bool rule(Rule which) {
    return readbit(gen, gen_word::rule_bits, static_cast<int>(which));
}

void set_rule(Rule which, bool on) {
    setbit(gen, gen_word::rule_bits, static_cast<int>(which), on);
}

CameraMode camera_mode() {
    // A number that CameraMode does not name passes through the cast unchanged.
    return static_cast<CameraMode>(gen[gen_word::camera_mode]);
}

void set_camera_mode(CameraMode mode) {
    gen[gen_word::camera_mode] = static_cast<int>(mode);
}
