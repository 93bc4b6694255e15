/*
 * Turns this tick's key presses into a new cursor index and top row. list_cursor_keys can stop on
 * any index from first to last, while skipping_cursor_keys asks a predicate which entries may hold
 * the cursor. Both finish with top_showing, which scrolls no further than it must to keep the
 * cursor in view. list_scroll_keys leaves the cursor alone and moves the top row only.
 */
#include "graphics/widgets/list_keys.h"

#include "foundation/numbers.h"
#include "graphics/input/keyboard.h"

#include <cstdint>

namespace {

// The last index wins when the list is empty.
int keep_within(std::int64_t index, int first, int last) {
    // The order of the two limits matters: with first 0 and last -1, an index of 5 is raised to at
    // least 0 and then lowered to -1.
    return saturate_to_int32(min_int64(max_int64(index, first), last));
}

// The nearest top row from which the index is in view.
int top_showing(int index, int top, int size) {
    // As size is one less than the rows shown, top may lie from index - size to index. With size 9
    // and index 15, a top of 3 becomes 6 and a top of 20 becomes 15.
    return keep_within(top, saturate_to_int32(std::int64_t{index} - size), index);
}

// The first selectable entry from `index` on in the direction, or else the end of the list that way.
int seek_selectable(const MenuCursorState& state, std::int64_t index, int direction, const auto& selectable) {
    const int end = direction < 0 ? state.first : state.last;
    int found = keep_within(index, state.first, state.last);
    // The end itself is returned untested, so the caller must check whether it can be selected.
    while (found != end && !selectable(found))
        found += direction;
    return found;
}

// Gives up after one round, in case nothing can be selected.
void step_to_selectable(MenuCursorState& state, int direction, const auto& selectable) {
    // The 64-bit counter can pass a last index of INT_MAX without overflowing.
    for (std::int64_t tried = state.first; tried <= state.last; ++tried) {
        state.top = top_showing(state.pt, state.top, state.size);
        state.pt = wrap_add_int(state.pt, state.first, state.last, direction);
        if (selectable(state.pt))
            return;
    }
}

bool skipping_cursor_keys(MenuCursorState& state, Key up, Key down, const auto& selectable) {
    // The loop in seek_selectable relies on this check: searching upward in an empty list, it
    // would start beyond its end and move away from it.
    if (state.pt == -1 || state.last < state.first)
        return false;
    const MenuCursorState before = state;

    int step = pressed(down) ? 1 : pressed(up) ? -1 : 0;
    int paged = 0;
    for (const int direction : {-1, 1}) {
        if (!pressed(direction < 0 ? Key::page_up : Key::page_down))
            continue;
        state.pt =
            seek_selectable(state, state.pt + std::int64_t{direction} * state.size, direction, selectable);
        paged = direction;
        // The page move ran into an end that cannot be selected, so the cursor turns back. With a
        // heading at 0, PageUp from 4 with size 9 lands on 0, and the step of 1 then takes it to
        // 1.
        if (!selectable(state.pt))
            step = -direction;
    }
    // Home and End start at the opposite end and wrap round to the first entry that can be selected.
    if (pressed(Key::home)) {
        state.pt = state.last;
        step = 1;
    }
    if (pressed(Key::end)) {
        state.pt = state.first;
        step = -1;
    }
    if (step != 0)
        step_to_selectable(state, step, selectable);

    // Looking ahead brings the headings next to the cursor into view.
    if (const int travel = step != 0 ? step : paged; travel != 0) {
        // If the cursor has moved up to 1 and 0 is a heading, the search returns 0, so the heading
        // scrolls into view too.
        const int ahead = seek_selectable(state, std::int64_t{state.pt} + travel, travel, selectable);
        state.top = top_showing(ahead, state.top, state.size);
    }
    // This comes last so that the cursor wins when it and the entry ahead do not fit together.
    state.top = top_showing(state.pt, state.top, state.size);
    return state.pt != before.pt || state.top != before.top;
}

} // namespace

bool list_cursor_keys(int& pt, int& top, int first, int last, int size, Key up, Key down) {
    const int old_pt = pt;
    const int old_top = top;
    if (pressed(up))
        pt = wrap_add_int(pt, first, last, -1);
    if (pressed(down))
        pt = wrap_add_int(pt, first, last, 1);

    // Only the arrow keys wrap; a page move stops at the ends through keep_within. Home and End
    // replace the page move, and 64 bits leave room for the sum.
    std::int64_t target = pt;
    if (pressed(Key::page_up))
        target -= size;
    if (pressed(Key::page_down))
        target += size;
    if (pressed(Key::home))
        target = first;
    if (pressed(Key::end))
        target = last;

    pt = keep_within(target, first, last);
    top = top_showing(pt, top, size);
    return pt != old_pt || top != old_top;
}

bool list_cursor_keys_state(MenuCursorState& state, Key up, Key down) {
    return list_cursor_keys(state.pt, state.top, state.first, state.last, state.size, up, down);
}

bool list_cursor_keys_skip(MenuCursorState& state, std::span<const ListEntry> entries, Key up, Key down) {
    return skipping_cursor_keys(
        state, up, down, [&](int index) { return valid_index(entries, index) && entries[index].selectable; });
}

bool list_cursor_keys_skipflags(MenuCursorState& state, std::span<const int> flags, Key up, Key down) {
    return skipping_cursor_keys(state, up, down,
                                [&](int index) { return valid_index(flags, index) && flags[index] != 0; });
}

bool list_scroll_keys(MenuCursorState& state, Key up, Key down) {
    const int old_top = state.top;
    // The furthest top row still fills the view: first 0, last 19 and size 9 give 10. A list that
    // fits whole gives first.
    const int max_top = max_int(state.first, wrapping_sub(state.last, state.size));
    if (pressed(up))
        state.top = wrap_add_int(state.top, state.first, max_top, -1);
    if (pressed(down))
        state.top = wrap_add_int(state.top, state.first, max_top, 1);
    if (pressed(Key::page_up))
        state.top = max_int(state.first, wrapping_sub(state.top, state.size));
    if (pressed(Key::page_down))
        state.top = min_int(max_top, wrapping_add(state.top, state.size));
    if (pressed(Key::home))
        state.top = state.first;
    if (pressed(Key::end))
        state.top = max_top;
    return state.top != old_top;
}

void menu_state_keep_visible(MenuCursorState& state) {
    state.top = top_showing(state.pt, state.top, state.size);
}
