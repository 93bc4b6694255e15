// What the script debugger draws.
#pragma once

#include <string>
#include <vector>

enum class DebuggerView { trail, locals, globals, strings };

struct DebuggerDisplay {
    DebuggerView view = DebuggerView::trail;
    int selected = 0;  // an instance slot
    int first_row = 0; // the lowest slot in the list
    int last_top = 0;
    int first_local = 0;
    int first_global = 0;
    int first_string_line = 0;
};

constexpr int variables_per_row = 3;
constexpr int debugger_listing_rows = 20;

struct StringListingLine {
    std::string prefix;
    std::string text;
};

std::vector<StringListingLine> script_string_listing();

// Keeps the selection on a running script, and in sight. One that was on top stays on top.
void follow_running_scripts(DebuggerDisplay& display);

void draw_script_memory_bars(int page);

// It may reload the selected script.
void draw_debugger_view(const DebuggerDisplay& display, int page);

void draw_debugger_help(int page);
