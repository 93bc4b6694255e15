/*
 * Small helpers for searching, filling and editing arrays, and for sorting them by index. The
 * sorts leave the keys where they are and write an order of indices instead, so several arrays can
 * be read in that one order. The integer and string versions supply only a comparison to
 * qsort_indices_by, which does the sorting.
 */
#include "foundation/arrays.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

int first_index_where(const auto& array, auto matches) {
    const auto found = std::ranges::find_if(array, matches);
    return found == array.end() ? -1 : static_cast<int>(found - array.begin());
}

} // namespace

void fill_int_array(std::span<int> array, int last, int value) {
    // With five elements, a `last` of 2 fills three and 9 fills all five. Anything below -1 is
    // clamped to -1 and fills none, which is why the -1 that means all is tested first.
    const int count = last == -1 ? size_of(array) : clamp_int(last, -1, size_of(array) - 1) + 1;
    std::ranges::fill(array.first(count), value);
}

void append_int_array(std::vector<int>& array, int value) {
    array.push_back(value);
}

void append_string_array(std::vector<std::string>& array, std::string_view text) {
    array.emplace_back(text);
}

void append_pair_array(std::vector<std::pair<int, std::string>>& array, int value, std::string_view text) {
    array.emplace_back(value, text);
}

int find_int_array(std::span<const int> array, int value) {
    return first_index_where(array, [value](int element) { return element == value; });
}

int find_string_array(std::span<const std::string> array, std::string_view text) {
    return first_index_where(array,
                             [text](const auto& element) { return equal_ignoring_case(element, text); });
}

void remove_int_array(std::vector<int>& array, int value) {
    std::erase(array, value);
}

void sort_int_indices(std::span<int> indices, std::span<const int> keys) {
    // Breaking ties by index makes any sort stable, and needs no scratch memory.
    std::iota(indices.begin(), indices.end(), 0);
    // Keys 7, 3, 7 give the indices 1, 0, 2.
    std::ranges::sort(indices, {}, [keys](int index) { return std::pair(keys[index], index); });
}

// `compare` must give a consistent order, as std::ranges::sort requires; contradictory answers
// make its behaviour undefined.
void qsort_indices_by(std::span<int> indices, const std::function<int(int, int)>& compare) {
    std::iota(indices.begin(), indices.end(), 0);
    std::ranges::sort(indices, [&](int a, int b) { return compare(a, b) < 0; });
}

void qsort_int_indices(std::span<int> indices, std::span<const int> keys) {
    qsort_indices_by(indices, [keys](int a, int b) { return compare_int_ptrs(&keys[a], &keys[b]); });
}

void qsort_string_indices(std::span<int> indices, std::span<const char* const> keys) {
    qsort_indices_by(indices, [keys](int a, int b) { return compare_zstring_ptrs(&keys[a], &keys[b]); });
}

int compare_int_ptrs(const int* a, const int* b) {
    // Widened first, because the lowest int minus 1 would overflow.
    return sign_of(std::int64_t{*a} - *b);
}

int compare_zstring_ptrs(const char* const* a, const char* const* b) {
    // Gives 0 for two nulls, -1 when only the first is null and 1 when only the second is, and
    // keeps null away from strcmp.
    if (!*a || !*b)
        return (*a != nullptr) - (*b != nullptr);
    return sign_of(std::strcmp(*a, *b));
}

void invert_permutation(std::span<int> array) {
    // The copy is needed because writing in place would overwrite entries not yet read. From 2, 0,
    // 1 comes 1, 2, 0. A value outside the array's indices would write outside the array.
    const std::vector<int> forward(array.begin(), array.end());
    for (int i = 0; i < size_of(forward); ++i)
        array[forward[i]] = i;
}
