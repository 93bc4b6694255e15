// Lists of plain captions, as the shops show them.
#pragma once

#include "graphics/widgets/menu_cursor.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct PlainMenuEntry {
    std::string caption{};
    bool enabled = true;
    int color = -1; // plainmenu_append() turns -1 into the interface's text colour
    int extra = 0;
};

// With a position the entry takes that place, and the list grows as far as needed.
void plainmenu_append(std::vector<PlainMenuEntry>& entries, PlainMenuEntry entry,
                      std::optional<int> position = std::nullopt);

// Here the cursor's size is the number of rows shown, not one less. It rests on an enabled entry, or on -1.
void plainmenu_init_cursor(MenuCursorState& state, std::span<const PlainMenuEntry> entries);
