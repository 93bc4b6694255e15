// The escapes that let any string stand on one line of a text file: \\, \n, \r, \t and \000 to \255.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A malformed code is logged and dropped.
std::string decode_backslash_codes(std::string_view text);
std::string escape_backslash_codes(std::string_view text);

void savestringlist(std::span<const std::string> list, std::string_view path);

// A missing file leaves the list with its first element only.
void loadstringlist(std::vector<std::string>& list, std::string_view path);
