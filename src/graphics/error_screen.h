// Screens that tell the player something and wait for a key.
#pragma once

#include "graphics/text.h"

#include <string_view>

// Only draws the box, with the text wrapped to fit the page.
void centered_message_box(std::string_view text, int color, int page, Markup markup = Markup::off);

// Shows the box over the visible page until a key is pressed.
void message_box_wait(std::string_view text);

// The same with a prompt for the key; the text also goes to the log.
void notification(std::string_view text);

enum class ErrorKind { ignorable, fatal };

// Returns only if the player chooses to ignore the error, or if an error screen is already being shown.
void show_error_screen(std::string_view message, ErrorKind kind = ErrorKind::ignorable);

// What fatal_error() does once its hook is filled.
void show_fatal_error_screen(std::string_view message);

// 0, unless the window is showing a fatal error.
int exit_code_for_closed_window();
