/*
 * Draws boxes whose colours and border come either from a numbered interface style or from values
 * set one by one. Choosing a style only marks it as pending; load_pending_style() then copies its
 * colours into the slice, at the next change or draw. Setting a colour or border by hand drops the
 * style, so that it cannot overwrite the choice.
 */
#include "graphics/slices/rectangle_slice.h"

#include "foundation/debug_log.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_operations.h"
#include "graphics/slices/slice_properties.h"
#include "graphics/ui_colors.h"

namespace {

using Data = SliceRectangleData;

void set_style(Data& data, int style) {
    data.style = style;
    data.style_loaded = false;
}

// A style's colours are taken once, so later changes to the interface's colours do not reach the slice.
void load_pending_style(Data& data) {
    if (data.style >= 0 && !data.style_loaded)
        UpdateRectangleSliceStyle(data);
}

void rectangle_properties(auto& data, const auto& property) {
    property("style", data.style);
    property("fg", data.fgcol);
    property("bg", data.bgcol);
    property("trans", data.translucent);
    property("border", data.border);
    property("fuzzfactor", data.fuzzfactor);
}

void DrawRectangleSlice(Slice& slice, int x, int y, int page) {
    auto& data = std::get<Data>(slice.SliceData);
    load_pending_style(data);
    const BoxLook look{.fill_color = data.bgcol,
                       .edge_color = data.fgcol,
                       .fill = data.translucent,
                       .border = data.border,
                       .fuzz_percent = data.fuzzfactor};
    edgebox_on_page(x, y, slice.Width, slice.Height, look, page);
}

void CloneRectangleSlice(const Slice& source, Slice& copy) {
    Data data = std::get<Data>(source.SliceData);
    // The copy looks its style up again, so it may take newer interface colours than the source
    // shows.
    data.style_loaded = false;
    copy.SliceData = data;
}

void SaveRectangleSlice(const Slice& slice, Reload::Node* node) {
    rectangle_properties(std::get<Data>(slice.SliceData), PropertyWriter{node});
}

void LoadRectangleSlice(Slice& slice, Reload::Node* node) {
    rectangle_properties(std::get<Data>(slice.SliceData), PropertyReader{node});
}

} // namespace

const SliceOperations rectangle_slice_operations{.Draw = DrawRectangleSlice,
                                                 .Clone = CloneRectangleSlice,
                                                 .Save = SaveRectangleSlice,
                                                 .Load = LoadRectangleSlice};

Slice* NewRectangleSlice(Slice* parent, const SliceRectangleData& data) {
    // Only the two colours and the translucency are taken over; the remaining fields start at
    // their defaults.
    return new_typed_slice(parent, SliceKind::rectangle,
                           Data{.fgcol = data.fgcol, .bgcol = data.bgcol, .translucent = data.translucent});
}

void ChangeRectangleSlice(Slice* slice, const RectangleChanges& changes) {
    auto* data = checked_slice_data<Data>(slice, "ChangeRectangleSlice", "a rectangle");
    if (!data)
        return;
    const auto override_style = [data](int& field, std::optional<int> value, int lowest) {
        // An empty optional compares less than any number, so this one test skips both values left
        // out and those below the lowest allowed.
        if (value >= lowest) {
            field = *value;
            set_style(*data, Data::no_style);
        }
    };
    override_style(data->bgcol, changes.bgcol, 0);
    override_style(data->fgcol, changes.fgcol, 0);
    override_style(data->border, changes.border, box_border::none);
    // This comes after the overrides, which reset the style. If a call gives both a background and
    // a valid box style, the style wins and load_pending_style() replaces the background.
    if (changes.style >= Data::no_style)
        set_style(*data, *changes.style);
    data->translucent = changes.translucent.value_or(data->translucent);
    if (changes.fuzzfactor > 0)
        data->fuzzfactor = *changes.fuzzfactor;
    // Loading at once lets a caller read the new colours without waiting for a draw.
    load_pending_style(*data);
}

void UpdateRectangleSliceStyle(SliceRectangleData& data) {
    if (is_box_style(data.style)) {
        data.bgcol = ui_colors[ui_color::box_background(data.style)];
        data.fgcol = ui_colors[ui_color::box_border(data.style)];
        data.border = data.style;
    } else if (data.style >= 0) {
        debug("bad rect style {}", data.style);
    }
    // This is set for an unknown style too: the slice keeps the colours it had, and the message is
    // logged once instead of at every draw.
    data.style_loaded = true;
}

SliceRectangleData* GetRectangleSliceData(Slice* slice) {
    return given_slice_data<Data>(slice, "GetRectangleSliceData");
}
