// What the player sees of an upgrade: a scrolling list of the steps that had work to do.
#pragma once

#include <string_view>

// The next message starts a new screen.
void reset_upgrade_progress();

// Logs and shows one step.
void rpgfix(std::string_view message);

// For "time-upgrade": logs how long everything since the reset took.
void log_upgrade_time();

// Clears a band of the current page, in which the text below then appears.
void upgrade_message_start(int top, int height, int color);

// A text that ends with a comma is not shown until the line goes on.
void upgrade_message_print(std::string_view text);
void upgrade_message_line(std::string_view text);
