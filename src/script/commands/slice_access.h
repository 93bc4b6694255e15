// The handlers that the families of slice commands share.
#pragma once

#include "graphics/slices/game_slices.h"
#include "script/slice_handles.h"

#include <type_traits>

// A field is a pointer to a member of Slice: a number, a flag or an enumeration.
template <auto field>
int get_slice_field(int handle) {
    const Slice* slice = check_slice_handle(handle);
    return slice ? static_cast<int>(slice->*field) : 0;
}

template <auto field>
void set_slice_field(int handle, int value) {
    if (Slice* slice = check_slice_handle(handle))
        slice->*field = static_cast<std::remove_reference_t<decltype(slice->*field)>>(value);
}

template <SliceKind kind>
bool slice_is(int handle) {
    const Slice* slice = check_slice_handle(handle);
    return slice && slice->SliceType == kind;
}

// Reads a member of a type's own data, from a slice that passes that type's check.
template <typename Data, typename Value>
int read_slice_data(const Slice* slice, Value Data::*member) {
    const Data* data = slice_data<Data>(slice);
    return data ? static_cast<int>(data->*member) : 0;
}

inline Slice* new_script_slice(SliceKind kind, int width = 0, int height = 0) {
    Slice* slice = NewSliceByType(kind, parent_of_new_script_slices());
    slice->Width = width;
    slice->Height = height;
    return slice;
}
