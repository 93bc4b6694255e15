// Long texts in a box that slides up over the screen.
#pragma once

#include <string>
#include <string_view>

// Shows the text until it is dismissed.
void show_text_screen(std::string_view text);

// Shows the help text of the key. The player can edit it there, and save it.
void help_screen(std::string_view help_key);

// Returns the edited text, or the old one when the player discards the changes.
std::string multiline_edit_dialog(std::string_view text, std::string_view help_key);
