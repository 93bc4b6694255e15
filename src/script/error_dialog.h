// The screen that shows a script error and asks what to do about it.
#pragma once

#include <string_view>

// In the order of the menu.
enum class ErrorAnswer { ignore, hide_all, hide_level, hide_source, exit_game, debugger };

// It sees to the exit and to the debugger itself.
ErrorAnswer run_script_error_dialog(std::string_view text, int level);
