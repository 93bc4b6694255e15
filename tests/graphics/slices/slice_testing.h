// Shorthands for the tests of slices.
#pragma once

#include "graphics/hooks.h"
#include "graphics/slices/slice.h"
#include "graphics/slices/slice_layout.h"

#include <ostream>
#include <string>
#include <utility>

// One string shared by the hook and the tests; errors are appended in the order in which they
// occur.
inline std::string script_errors;

// From now on each script error is a line "level text" in take_script_errors().
inline void catch_script_errors() {
    graphics_hooks.script_error = [](std::string_view text, int level) {
        script_errors += fmt::format("{} {}\n", level, text);
    };
}

inline std::string take_script_errors() {
    // Taking also empties the store, so the next check sees only later errors.
    return std::exchange(script_errors, "");
}

inline Slice* add_slice(Slice* parent, SliceArea area, SliceKind type = SliceKind::container) {
    Slice* slice = NewSliceByType(type, parent);
    slice->X = area.x;
    slice->Y = area.y;
    slice->Width = area.width;
    slice->Height = area.height;
    return slice;
}

inline SliceArea screen_area(Slice* slice) {
    // Screen coordinates follow from the ancestors and may be out of date until refreshed.
    RefreshSliceScreenPos(slice);
    return {slice->ScreenX, slice->ScreenY, slice->Width, slice->Height};
}

// GoogleTest finds this by its name and argument type and prints failures such as "40x30 at
// 30,30".
inline void PrintTo(const SliceArea& area, std::ostream* out) {
    *out << fmt::format("{}x{} at {},{}", area.width, area.height, area.x, area.y);
}
