// The calls that go up out of this layer. They are filled in at start-up; until then each is harmless.
#pragma once

#include "foundation/debug_log.h"

#include <string_view>

struct Slice;

struct GraphicsHooks {
    // The orderly exit, without a fade. Call it through leave_program().
    void (*shut_down_program)(int exit_code) = [](int) {};

    void (*script_error)(std::string_view text, int level) = [](std::string_view text, int) { debug(text); };

    // The entry of the scripts' handle table for a handle, or null when the handle lies beyond the table.
    Slice** (*slice_handle_entry)(int handle) = [](int) -> Slice** { return nullptr; };

    // The entry has been emptied because its slice is being deleted.
    void (*slice_handle_freed)(int handle) = [](int) {};

    // The sixteen-colour palette that a sprite wears unless told otherwise, or -1 when it has none.
    int (*default_palette)(int sprite_type, int sprite) = [](int, int) { return -1; };

    // Whether the joystick drives the controls. The switch is part of the game's general data.
    bool (*joystick_enabled)() = [] { return false; };
    void (*enable_joystick)() = [] {};

    // Reloads the game's master_palette and ui_colors after the error screen has replaced them.
    void (*restore_game_colors)() = [] {};
};

extern GraphicsHooks graphics_hooks;

// Ends the program through the orderly exit.
[[noreturn]] void leave_program(int exit_code);
