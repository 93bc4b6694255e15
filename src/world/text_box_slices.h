// What a text box looks like.
#pragma once

#include "world/text_box.h"

int textbox_height(const TextBox& box);

// Decides which portrait the box shows.
void load_textbox_portrait(const TextBox& box, TextBoxState& state);

// Replaces the slices of any earlier box.
void build_textbox_slices(TextBoxState& state);
void delete_textbox_slices(TextBoxState& state);

// Brings the visible lines and the colours of the answers up to date.
void refresh_textbox_slices(const TextBoxState& state, bool all_lines);
