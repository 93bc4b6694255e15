#include "graphics/slices/menu_slice.h"

#include "foundation/debug_log.h"
#include "foundation/strings.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_operations.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"

#include <fmt/format.h>

#include <utility>

namespace {

// A menu is drawn before its items, so they all see the new phase.
void DrawMenuSlice(Slice& slice, int /*x*/, int /*y*/, int /*page*/) {
    std::get<SliceMenuData>(slice.SliceData).tog ^= 1;
}

void DrawMenuItemSlice(Slice& slice, int x, int y, int page) {
    const auto& item = std::get<SliceMenuItemData>(slice.SliceData);
    const auto* menu = slice_data<SliceMenuData>(slice.Parent);
    if (!menu)
        return;
    const int unselected = item.disabled ? ui_color::disabled_item : ui_color::text;
    const int color = menu->selected == item.ordinal ? ui_color::selected_item + menu->tog : unselected;
    text_printedged(item.caption, x, y, ui_colors[color], page);
}

// Menus and their items are built from the game's menu definitions, never from a slice file: a slice file
// keeps only their place in the tree. Saving or loading one writes this fixed line to the log, in the words
// that the format has always used, and does nothing more; there is nothing of theirs to keep.
void note_unsaved(const char* operation, const Reload::Node* node) {
    debug(fmt::format("{} {}", operation, node ? "not implemented" : "null ptr"));
}

} // namespace

// Slice files hold no properties for these two types: saving or loading one only says so in the log.
const SliceOperations menu_slice_operations{
    .Draw = DrawMenuSlice,
    .Save = [](const Slice&, Reload::Node* node) { note_unsaved("SaveMenuSlice", node); },
    .Load = [](Slice&, Reload::Node* node) { note_unsaved("LoadMenuSlice", node); },
};

const SliceOperations menu_item_slice_operations{
    .Draw = DrawMenuItemSlice,
    .Save = [](const Slice&, Reload::Node* node) { note_unsaved("SaveMenuItemSlice", node); },
    .Load = [](Slice&, Reload::Node* node) { note_unsaved("LoadMenuItemSlice", node); },
};

Slice* NewMenuSlice(Slice* parent, const SliceMenuData& data) {
    return new_typed_slice(parent, SliceKind::menu, data);
}

SliceMenuData* GetMenuSliceData(Slice* slice) {
    return given_slice_data<SliceMenuData>(slice, "GetMenuSliceData");
}

Slice* NewMenuItemSlice(Slice* parent, SliceMenuItemData data) {
    data.ordinal = parent ? parent->NumChildren : 0;
    return new_typed_slice(parent, SliceKind::menu_item, std::move(data));
}

SliceMenuItemData* GetMenuItemSliceData(Slice* slice) {
    return given_slice_data<SliceMenuItemData>(slice, "GetMenuItemSliceData");
}

void UpdateMenuItemSlice(Slice* slice) {
    if (const auto* item = given_slice_data<SliceMenuItemData>(slice, "UpdateMenuItemSlice"))
        slice->Width = longest_line_width(item->caption);
}
