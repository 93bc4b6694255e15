// Codes such as ${H0} in an author's text, which stand for names and script values.
#pragma once

#include <string>
#include <string_view>

// A positive max_length cuts the result. Inserted text is not searched for further codes.
[[nodiscard]] std::string expand_text_inserts(std::string_view text, int max_length = 0);
