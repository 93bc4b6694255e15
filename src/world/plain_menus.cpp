/*
 * Builds caption lists and fits a cursor to them. Set the cursor up again after the list changes,
 * since its last row and position derive from the entries.
 */
#include "world/plain_menus.h"

#include "foundation/numbers.h"
#include "graphics/ui_colors.h"

namespace {

constexpr int default_plain_menu_rows = 20;

int first_enabled(std::span<const PlainMenuEntry> entries) {
    for (int index = 0; index < size_of(entries); ++index)
        if (entries[index].enabled)
            return index;
    return -1;
}

} // namespace

void plainmenu_append(std::vector<PlainMenuEntry>& entries, PlainMenuEntry entry,
                      std::optional<int> position) {
    if (entry.color == -1)
        entry.color = ui_colors[ui_color::text];
    const std::size_t index = position && *position >= 0 ? *position : entries.size();
    // Position 5 in a list of 2 grows it to 6; the gap holds default entries, which are enabled
    // and blank.
    if (index >= entries.size())
        entries.resize(index + 1);
    entries[index] = std::move(entry);
}

void plainmenu_init_cursor(MenuCursorState& state, std::span<const PlainMenuEntry> entries) {
    state.first = 0;
    state.last = size_of(entries) - 1;
    if (state.size <= 0)
        state.size = default_plain_menu_rows;
    state.pt = clamp_int(state.pt, state.first, state.last);
    // A disabled entry sends the cursor to the first enabled one, not the nearest.
    if (!valid_index(entries, state.pt) || !entries[state.pt].enabled)
        state.pt = first_enabled(entries);

    // One row above the cursor stays in view.
    if (state.pt != -1)
        state.top = max_int(min_int(state.top, state.pt - 1), state.pt - state.size + 1);
    state.top = clamp_int(state.top, 0, max_int(state.last - state.size, 0));
}
