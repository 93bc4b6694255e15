// How the functions on slices report a null slice, a script's mistake or an impossible state.
#pragma once

#include "graphics/slices/slice.h"

#include <string_view>

// True for a slice; null is logged in the procedure's name.
bool slice_given(const Slice* slice, std::string_view procedure);

// Both are script errors.
void report_slice_misuse(std::string_view text);
void report_slice_fault(std::string_view text);

void report_wrong_slice_type(const Slice& slice, std::string_view used_as);

// Null, after a report, unless the slice has data of this type.
template <typename Data>
Data* checked_slice_data(Slice* slice, std::string_view procedure, std::string_view used_as) {
    Data* data = slice_data<Data>(slice);
    if (slice_given(slice, procedure) && !data)
        report_wrong_slice_type(*slice, used_as);
    return data;
}

// The same, where a slice of another type is no mistake.
template <typename Data>
Data* given_slice_data(Slice* slice, std::string_view procedure) {
    return slice_given(slice, procedure) ? slice_data<Data>(slice) : nullptr;
}
