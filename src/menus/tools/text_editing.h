// Editing a text with this tick's keys.
#pragma once

#include <string>

struct TextField {
    int max_length = 0;
    int visible_lines = 1; // With one line there is no wrapping, and Enter types nothing.
    int wrap_width = 1;    // in characters
};

// The cursor counts the characters before it; a negative one stands for the end. Returns the wrapped line
// that holds the cursor. All editors share one clipboard.
int text_edit_keys(std::string& text, int& cursor, const TextField& field);
