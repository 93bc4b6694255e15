/*
 * Wraps, measures and draws the text of slices, and copies, saves and loads their settings.
 * Drawing and measuring both take their lines from WrapTextSliceLines, so they agree as long as
 * text, width and wrapping stay the same. ChangeTextSlice sets fields and then calls
 * UpdateTextSlice, which code that edits the data through GetTextSliceData must do itself if the
 * size is to follow. For wrapped text the width is an input and is left alone, and otherwise it is
 * derived from the longest line.
 */
#include "graphics/slices/text_slice.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "graphics/font.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_operations.h"
#include "graphics/slices/slice_properties.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"

#include <cstdint>
#include <utility>

namespace {

using Data = SliceTextData;

constexpr int line_height = 10;

// A slice too narrow for one character wraps at the right edge of the screen.
int wrap_columns(const Slice& slice) {
    // The subtraction is done in 64 bits, since a far negative X would overflow an int.
    const std::int64_t width = slice.Width >= glyph_size ? slice.Width : std::int64_t{screen_width} - slice.X;
    // Part of a glyph does not count: a width of 3 * glyph_size + 1 gives 3 columns. A narrow
    // slice at or beyond the right edge still gets 1.
    return saturate_to_int32(max_int64(width / glyph_size, 1));
}

void draw_insertion_cursor(const Data& data, int x, int y, int page) {
    const int size = data.outline ? glyph_size + 1 : glyph_size;
    // DrawTextSlice flips insert_tog at each draw, so the box alternates between two neighbouring
    // colours.
    page_rectangle(x, y, size, size, ui_colors[ui_color::highlight + data.insert_tog], page);
}

void draw_line(const Data& data, std::string_view line, int x, int y, int page) {
    // Colour 0 stands for the interface's text colour, which is looked up at each draw and so
    // follows changes to ui_colors.
    const int color = data.col != 0 ? data.col : ui_colors[ui_color::text];
    if (data.outline) {
        text_printedged(line, x, y, color, page);
    } else {
        // The background colour matters only here, as outlined text is drawn without it.
        text_setcolors(color, data.bgcol);
        text_print(line, x, y, page);
    }
}

void text_properties(auto& data, const auto& property) {
    property("s", data.s);
    property("col", data.col);
    property("outline", data.outline);
    property("wrap", data.wrap);
    property("bgcol", data.bgcol);
}

void DrawTextSlice(Slice& slice, int x, int y, int page) {
    auto& data = std::get<Data>(slice.SliceData);
    const std::vector<std::string> lines = WrapTextSliceLines(&slice);
    data.insert_tog ^= 1;

    int cursor_column = data.insert; // counted from the start of the line at hand
    for (int i = 0; i < size_of(lines); ++i) {
        // Lines before first_line get a negative row. They are not drawn, but the cursor still has
        // to be counted past them.
        const int row = i - data.first_line;
        if (data.line_limit != 0 && row >= data.line_limit)
            break;
        if (row >= 0) {
            const int line_y = wrapping_add(y, row * line_height);
            // The end of the line is within range, so that the cursor can stand after the last
            // character. The box is drawn first and the text goes over it.
            if (data.show_insert && in_range_int(cursor_column, 0, size_of(lines[i])))
                draw_insertion_cursor(data, wrapping_add(x, cursor_column * glyph_size), line_y, page);
            draw_line(data, lines[i], x, line_y, page);
        }
        // The extra 1 is for the line break. With the lines "abc" and "de" and insert at 5, the
        // column is past the end of the first line, and then 5 - 4 = 1 puts the cursor on the "e".
        cursor_column -= size_of(lines[i]) + 1;
    }
}

void CloneTextSlice(const Slice& source, Slice& copy) {
    const auto& data = std::get<Data>(source.SliceData);
    // The cursor, first_line and line_limit are not copied and take their defaults.
    copy.SliceData =
        Data{.s = data.s, .col = data.col, .bgcol = data.bgcol, .outline = data.outline, .wrap = data.wrap};
}

void SaveTextSlice(const Slice& slice, Reload::Node* node) {
    text_properties(std::get<Data>(slice.SliceData), PropertyWriter{node});
}

void LoadTextSlice(Slice& slice, Reload::Node* node) {
    text_properties(std::get<Data>(slice.SliceData), PropertyReader{node});
}

} // namespace

const SliceOperations text_slice_operations{
    .Draw = DrawTextSlice, .Clone = CloneTextSlice, .Save = SaveTextSlice, .Load = LoadTextSlice};

Slice* NewTextSlice(Slice* parent, SliceTextData data) {
    // Measured before the text is moved into the slice.
    const int width = longest_line_width(data.s);
    Slice* slice = new_typed_slice(parent, SliceKind::text, std::move(data));
    slice->Width = width;
    return slice;
}

void ChangeTextSlice(Slice* slice, const TextChanges& changes) {
    auto* data = checked_slice_data<Data>(slice, "ChangeTextSlice", "text");
    if (!data)
        return;
    if (changes.text)
        data->s = *changes.text;
    if (changes.col >= 0)
        data->col = *changes.col;
    if (changes.bgcol >= 0)
        data->bgcol = *changes.bgcol;
    data->outline = changes.outline.value_or(data->outline);
    data->wrap = changes.wrap.value_or(data->wrap);
    // This has to come last, as the size is worked out from the fields set above.
    UpdateTextSlice(slice);
}

void UpdateTextSlice(Slice* slice) {
    const auto* data = slice_data<Data>(slice);
    if (!data)
        return;
    const int lines = size_of(WrapTextSliceLines(slice));
    // A limit of 0 means none: five lines are 50 pixels high, or 30 with a limit of 3.
    slice->Height =
        wrapping_mul(data->line_limit > 0 ? min_int(lines, data->line_limit) : lines, line_height);
    // Wrapped lines were made to fit Width, so changing it here would make the next wrapping come
    // out differently.
    if (!data->wrap)
        slice->Width = longest_line_width(data->s);
}

std::vector<std::string> WrapTextSliceLines(Slice* slice) {
    auto* data = slice_data<Data>(slice);
    if (!data)
        return {};
    auto lines = data->wrap ? split_string(wrap_text(data->s, wrap_columns(*slice))) : split_string(data->s);
    data->line_count = size_of(lines);
    return lines;
}

SliceTextData* GetTextSliceData(Slice* slice) {
    return given_slice_data<Data>(slice, "GetTextSliceData");
}
