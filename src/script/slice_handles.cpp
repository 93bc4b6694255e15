/*
 * Keeps the table that turns a script's numbers into slices. A slice and its entry refer to each
 * other, the slice through TableSlot, where 0 means that it has no handle. A deletion has to clear
 * the entry and then call note_plotslice_freed(), after which the number may name another slice.
 * The checks build on check_slice_handle() and report a failure themselves, so their callers need
 * only stop on null.
 */
#include "script/slice_handles.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/slices/game_slices.h"
#include "graphics/slices/slice_names.h"
#include "script/argument_checks.h"
#include "script/command_table.h"

#include <fmt/core.h>

#include <cstdint>
#include <queue>
#include <vector>

namespace {

constexpr int first_table_size = 64;
constexpr int table_growth = 32;

// Handle n is entry n - 1. Every handle up to the highest one given out is in use or in `freed_handles`.
std::vector<Slice*> plotslices(first_table_size);
// std::greater puts the lowest handle on top; the default order would give the highest.
std::priority_queue<int, std::vector<int>, std::greater<>> freed_handles;
int highest_handle = 0;

// With handles 1 to 5 given out and then 4 and 2 freed, the next ones are 2, 4 and 6.
int take_lowest_free_handle() {
    if (!freed_handles.empty()) {
        const int handle = freed_handles.top();
        freed_handles.pop();
        return handle;
    }
    // The table is full only when the highest handle equals its size: handle 65 makes it grow from
    // 64 entries to 96.
    if (highest_handle == size_of(plotslices))
        plotslices.resize(plotslices.size() + table_growth);
    return ++highest_handle;
}

// For messages, since fmt does not print a pointer to a Slice as it stands.
std::uintptr_t address_of(const Slice* slice) {
    return reinterpret_cast<std::uintptr_t>(slice);
}

// Returns null so that a check can report and fail in one expression.
Slice* refuse(std::string_view what, int handle, std::string_view complaint,
              int level = error_level::bad_operation) {
    command_error(fmt::format("{} handle {} {}", what, handle, complaint), level);
    return nullptr;
}

// A null from check_slice_handle() is passed on as it is, so that a bad handle is reported once.
Slice* check_slice_kind(int handle, SliceKind kind, std::string_view complaint) {
    Slice* slice = check_slice_handle(handle);
    return slice && slice->SliceType != kind ? refuse("slice", handle, complaint) : slice;
}

// Missing data is reported as the engine's fault, missing wrap as the script's.
Slice* check_text_wraps(Slice* slice, int handle) {
    const auto* text = slice_data<SliceTextData>(slice);
    if (!text) {
        Scripterr(fmt::format("sanity check fail, text slice {} has null data", handle),
                  error_level::engine_fault);
        return nullptr;
    }
    return text->wrap ? slice : refuse("text slice", handle, "cannot be resized unless wrap is enabled");
}

// The type must pass first, as it indexes `sprite_types`. The entry in `gen` is itself an allowed
// number: if it holds 9, the sprites run from 0 to 9.
bool check_sprite_number(int type, int number) {
    return script_arg_check(type, 0, size_of(sprite_types) - 1, "sprite type") &&
           script_arg_check(number, 0, gen[sprite_types[type].count_index], "sprite number");
}

} // namespace

// The pointer holds only until the table next grows. Entries not yet given out are null like
// deleted ones, so in a table of 64, check_slice_handle() calls an unused 50 deleted but 65
// invalid.
Slice** plotslice_entry(int handle) {
    return in_range_int(handle, 1, size_of(plotslices)) ? &plotslices[handle - 1] : nullptr;
}

// Call it once for each deletion: a handle queued twice would be given to two slices.
void note_plotslice_freed(int handle) {
    freed_handles.push(handle);
}

int create_plotslice_handle(Slice* slice) {
    if (!slice) {
        Scripterr("create_plotslice_handle null ptr", error_level::engine_fault);
        return 0;
    }
    // TableSlot has room for one handle, so a second would leave the first entry with no way back
    // from the slice.
    if (slice->TableSlot != 0) {
        Scripterr(fmt::format("Error: {} {} references plotslices({}) which has {}", SliceTypeName(slice),
                              address_of(slice), slice->TableSlot,
                              address_of(slice_of_handle(slice->TableSlot))),
                  error_level::engine_fault);
        return 0;
    }
    // The handle is taken before its entry is looked up, because taking it may move the table.
    slice->TableSlot = take_lowest_free_handle();
    *plotslice_entry(slice->TableSlot) = slice;
    return slice->TableSlot;
}

int ensure_plotslice_handle(Slice* slice) {
    if (!slice)
        return 0;
    return slice->TableSlot != 0 ? slice->TableSlot : create_plotslice_handle(slice);
}

Slice* slice_of_handle(int handle) {
    Slice** entry = plotslice_entry(handle);
    return entry ? *entry : nullptr;
}

// Both complaints use the caller's level, so a command can choose how serious a dead handle is.
Slice* check_slice_handle(int handle, int level) {
    Slice** entry = plotslice_entry(handle);
    if (!entry) {
        command_error(fmt::format("invalid slice handle {}", handle), level);
        return nullptr;
    }
    return *entry ? *entry : refuse("slice", handle, "has already been deleted", level);
}

// The kind is checked before the data, so a slice of another kind gets only the complaint about
// its kind.
Slice* check_sprite_slice_handle(int handle) {
    Slice* slice = check_slice_kind(handle, SliceKind::sprite, "is not a sprite");
    return slice && valid_spriteslice_dat(slice) ? slice : nullptr;
}

Slice* check_rect_slice_handle(int handle) {
    return check_slice_kind(handle, SliceKind::rectangle, "is not a rect");
}

Slice* check_text_slice_handle(int handle) {
    Slice* slice = check_slice_kind(handle, SliceKind::text, "is not text");
    if (slice && !slice_data<SliceTextData>(slice))
        return refuse("text slice", handle, "has null data", error_level::engine_fault);
    return slice;
}

Slice* check_grid_slice_handle(int handle) {
    return check_slice_kind(handle, SliceKind::grid, "is not a grid");
}

Slice* check_resizeable_slice_handle(int handle, WhileFilling filling) {
    Slice* slice = check_slice_handle(handle);
    if (!slice)
        return nullptr;
    switch (slice->SliceType) {
    case SliceKind::container:
    case SliceKind::rectangle:
    case SliceKind::grid:
        // Only these three kinds are held to `filling`; for text, wrap alone decides.
        if (slice->Fill && filling == WhileFilling::refused)
            return refuse("slice", handle, "cannot be resized while filling parent");
        return slice;
    case SliceKind::text:
        return check_text_wraps(slice, handle);
    default:
        return refuse("slice", handle, "is not resizeable");
    }
}

bool valid_spriteslice_dat(Slice* slice) {
    if (slice_data<SliceSpriteData>(slice))
        return true;
    // The handle shown is the running command's first argument, so the message suits commands that
    // take the slice there.
    Scripterr(slice ? fmt::format("{} handle {} has null dat pointer", SliceTypeName(slice), command_args[0])
                    : "null slice ptr in valid_spriteslice_dat",
              error_level::engine_fault);
    return false;
}

int new_sprite_slice_for_script(int type, int number, int palette) {
    // Checked before the slice is made, so that a refused number leaves no slice without a handle.
    if (!check_sprite_number(type, number))
        return 0;
    Slice* slice = NewSpriteSlice(parent_of_new_script_slices());
    ChangeSpriteSlice(slice, {.spritetype = type, .record = number, .pal = palette});
    return create_plotslice_handle(slice);
}

void replace_sprite_of_slice(int handle, int type, int number, SpriteChanges other_changes) {
    Slice* slice = check_slice_handle(handle);
    if (!slice || !check_sprite_number(type, number))
        return;
    // `other_changes` is the function's own copy, so the caller's stays as it was.
    other_changes.spritetype = type;
    other_changes.record = number;
    ChangeSpriteSlice(slice, other_changes);
}

void set_rect_slice_property(int handle, const RectangleChanges& changes) {
    Slice* slice = check_slice_handle(handle);
    // The second test keeps a null slice, already reported, from being reported again.
    if (slice && slice->SliceType == SliceKind::rectangle)
        ChangeRectangleSlice(slice, changes);
    else if (slice)
        command_error(fmt::format("{} is not a rect", SliceTypeName(slice)), error_level::bad_operation);
}
