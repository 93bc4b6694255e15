// Numbers as text.
#pragma once

#include <span>
#include <string>
#include <string_view>

std::string two_digit_text(int n);

// %H, %M and %S are the two-digit fields of a clock whose hours wrap at 60; %h, %m and %s are the totals.
std::string format_seconds(int seconds, std::string_view pattern);

// A fraction as a percentage with that many significant digits: 0.0123 and 3 give "1.23%".
std::string format_significant(double fraction, int digits);

std::string pick_string(bool flag, std::string_view first, std::string_view second);

// Logs a table of colours as a declaration, for developers.
void dump_colorcodes(std::span<const int, 256> colors);
