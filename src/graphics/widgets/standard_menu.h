// The plain menu: rows of text, 8 pixels apart, with the selected one blinking.
#pragma once

#include "graphics/widgets/menu_cursor.h"

#include <span>
#include <string>

struct StandardMenuOptions {
    bool edged = false;
    bool hide_cursor = false;
    int wide = 999;         // The selected row shows at most this many of its last characters.
    bool highlight = false; // a bar behind the selected row
    bool toggle = true;     // Advance the blink; all standard menus share one.
};

void standardmenu_state(std::span<const std::string> rows, const MenuCursorState& state, int x, int y,
                        int page, const StandardMenuOptions& options = {});

// Rows whose flag is not 0 are shaded. It is a fatal error to have fewer flags than rows.
void standardmenu(std::span<const std::string> rows, const MenuCursorState& state,
                  std::span<const int> shaded, int x, int y, int page,
                  const StandardMenuOptions& options = {});
