// Byte strings. Letter case means the ASCII letters; all other bytes stand for themselves.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
bool equal_ignoring_case(std::string_view a, std::string_view b);

// These remove blanks only.
std::string_view trim_left(std::string_view text);
std::string_view trim_right(std::string_view text);
std::string_view trim(std::string_view text);

// The lenient reading of a number: blanks, then a sign and digits or "&H", "&O" or "&B" and digits, up to
// the first other character. No digits give 0; the value wraps in 32 bits.
int parse_leading_int(std::string_view text);

// The same, where a decimal number may have a fraction and an exponent.
double parse_leading_double(std::string_view text);

// True when the lenient reading uses the whole text.
bool is_integer_string(std::string_view text);

// The strict reading: blanks, an optional "-", then only digits. Anything else gives the fallback.
int string_to_int(std::string_view text, int fallback);

// The text cut to `length`, then lengthened by whole copies of `fill`.
std::string pad_string(std::string_view text, std::string_view fill, int length);

std::string rotate_chars(std::string_view text, int step);
std::string escape_chars(std::string_view text, std::string_view set);
std::string keep_chars(std::string_view text, std::string_view set);
std::string remove_chars(std::string_view text, std::string_view set);

// Replaces at most `limit` occurrences, or all when it is negative, and returns how many.
int replace_substring(std::string& text, std::string_view find, std::string_view replacement, int limit = -1);

// The position, counted from 1, of the n-th occurrence (overlaps count); 0 when there are fewer.
int instr_nth_from(int start, std::string_view text, std::string_view find, int n);
int instr_nth(std::string_view text, std::string_view find, int n);

// Breaks lines at blanks, and inside words that are too long. A last line may be one over the width.
std::string wrap_text(std::string_view text, int width, char separator = '\n');

// Always at least one piece.
std::vector<std::string> split_string(std::string_view text, char separator = '\n');

// The lines of a text file, without their CR LF or LF. An empty text has none.
std::vector<std::string> split_lines(std::string_view text);

// In pixels of the 8-pixel font.
int longest_line_width(std::string_view text);

// The left edge that centres a text on x while keeping it on a 320-pixel line.
int centered_text_x(std::string_view text, int x);

// A number with a blank where a minus sign would stand.
std::string spaced_str(int n);

std::string choose_string(bool flag, std::string_view if_true, std::string_view if_false);
std::string sign_choice_string(int n, std::string_view if_negative, std::string_view if_zero,
                               std::string_view if_positive);
std::string number_or_default(int n, std::string_view if_zero, int add = 0);
std::string numstr_or_default(int n, std::string_view if_minus_one);
std::string list_item_or_numstr(int n, std::span<const std::string> items);
