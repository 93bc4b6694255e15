/*
 * Works out a hero's multiplier for each element by merging the value in the hero's own record
 * with those of the equipment worn. compute_hero_elemental_resists gathers the values of one
 * element at a time, and merge_elemental_values combines them by the method that the game has set.
 * Blending and multiplying work on sizes and put the sign back at the end, while the sum keeps the
 * signs throughout.
 */
#include "battle/elemental_resists.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "world/party.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Blending extends the rules of older games, in which "strong" and "weak" were bits that did not stack. It
// takes each value apart into a degree of strength and a degree of weakness, and keeps the largest of each.
constexpr double strong = 0.12;
constexpr double strong_and_weak = 2 * strong;

// Falls evenly from 1 at a size of 0.24 or less to 0 at a size of 1 or more; 0.62 gives 0.5.
double degree_of_strength(double size) {
    return clamp_double((1 - size) / (1 - strong_and_weak), 0, 1);
}

// Rises from 0 at 0.12 to 1 at 0.24, falls back to 0 at 1, then grows without limit: 0.18 gives
// 0.5, and 3 gives 2.
double degree_of_weakness(double size) {
    if (size <= strong)
        return 0;
    if (size <= strong_and_weak)
        return (size - strong) / strong;
    return size <= 1 ? degree_of_strength(size) : size - 1;
}

double blended_size(std::span<const float> values) {
    double immunity = 1;
    double strength = -1;
    // With no values to blend, this -1 stays and makes the last factor, and so the result, 0. The
    // other two methods give 1.
    double weakness = -1;
    for (const float value : values) {
        const double size = std::abs(value);
        immunity *= clamp_double(size / strong, 0, 1);
        strength = max_double(strength, degree_of_strength(size));
        weakness = max_double(weakness, degree_of_weakness(size));
    }
    // Sizes of 0.12 and 2 give 1 * 0.12 * 2 = 0.24. A single 0 makes the immunity factor, and the
    // whole product, 0.
    return immunity * (1 - (1 - strong) * strength) * (1 + weakness);
}

double product_of_sizes(std::span<const float> values) {
    double product = 1;
    for (const float value : values)
        product *= std::abs(value);
    return product;
}

// Values of 0.5 and 0.25 give 1 - 0.5 - 0.75 = -0.25, so resistances can add up to absorbing.
double sum_of_differences(std::span<const float> values) {
    double sum = 1;
    for (const float value : values)
        sum += value - 1.0;
    return sum;
}

} // namespace

float merge_elemental_values(std::span<const float> values, MergeMethod method) {
    std::vector<float> finite;
    std::ranges::copy_if(values, std::back_inserter(finite), single_is_finite);
    // One negative value is enough to absorb, and two do not cancel out as they would in a plain
    // product.
    const int sign = std::ranges::any_of(finite, [](float value) { return value < 0; }) ? -1 : 1;
    switch (method) {
    case MergeMethod::blend:
        return static_cast<float>(sign * blended_size(finite));
    case MergeMethod::product:
        return static_cast<float>(sign * product_of_sizes(finite));
    case MergeMethod::sum:
        return static_cast<float>(sum_of_differences(finite));
    }
    return 0;
}

std::vector<float> compute_hero_elemental_resists(int slot) {
    std::vector<Elementals> sources{loadherodata(party_slots[slot] - 1).elementals};
    for (const int item_plus_one : equipment[slot]) {
        if (item_plus_one > 0)
            sources.push_back(load_item(item_plus_one - 1).elementals);
    }

    const auto method = static_cast<MergeMethod>(gen[gen_word::elemental_merge_method]);
    std::vector<float> resists;
    std::vector<float> values;
    for (int element = 0; element < element_count(); ++element) {
        values.clear();
        for (const Elementals& source : sources)
            values.push_back(source[element]);
        resists.push_back(merge_elemental_values(values, method));
    }
    return resists;
}
