// A debug screen that edits the words of a record.
#pragma once

#include <span>
#include <string_view>

void debug_edit_int_array(std::span<int> array, std::string_view label);
