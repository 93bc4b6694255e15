// Slices that draw lines of text, 10 pixels apart. Markup is shown as it is written.
#pragma once

#include "graphics/slices/slice.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What is left out, and a negative colour, stays as it is.
struct TextChanges {
    std::optional<std::string_view> text{};
    std::optional<int> col{};
    std::optional<bool> outline{};
    std::optional<bool> wrap{};
    std::optional<int> bgcol{};
};

// Its height is 0 until it is changed or updated.
Slice* NewTextSlice(Slice* parent, SliceTextData data = {});

void ChangeTextSlice(Slice* slice, const TextChanges& changes);

// Fits the height to the lines shown and, unless the text wraps, the width to the longest line.
void UpdateTextSlice(Slice* slice);

// The lines as they are drawn. Also sets line_count.
std::vector<std::string> WrapTextSliceLines(Slice* slice);

SliceTextData* GetTextSliceData(Slice* slice);
