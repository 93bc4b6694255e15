// Small pictures written as text: "." is colour 0, a digit or a letter from "a" to "f" the colour of that
// value.
#pragma once

#include "graphics/frame.h"

#include <string>
#include <string_view>
#include <vector>

using Rows = std::vector<std::string>;

constexpr std::string_view color_letters = ".123456789abcdef";

inline FrameRef picture(const Rows& rows) {
    FrameRef frame = frame_create(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x)
            frame->row(y)[x] = static_cast<std::uint8_t>(color_letters.find(rows[y][x]));
    return frame;
}

// A pixel that the mask hides shows as ".", and a colour above 15 as "?".
inline Rows rows_of(const Frame& frame) {
    Rows rows(frame.h);
    for (int y = 0; y < frame.h; ++y) {
        for (int x = 0; x < frame.w; ++x) {
            const std::size_t color = frame.mask && !frame.mask_row(y)[x] ? 0 : frame.row(y)[x];
            rows[y] += color < color_letters.size() ? color_letters[color] : '?';
        }
    }
    return rows;
}

inline Rows rows_of(const Frame& frame, int x, int y, int w, int h) {
    return rows_of(*frame_subview(frame, x, y, w, h));
}

inline int count_color(const Frame& frame, int color) {
    int count = 0;
    for (int y = 0; y < frame.h; ++y)
        for (int x = 0; x < frame.w; ++x)
            count += frame.row(y)[x] == color;
    return count;
}
