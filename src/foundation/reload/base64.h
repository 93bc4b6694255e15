// Base64 as in RFC 4648: padded, and without line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Reload {

std::string base64_encode(std::string_view data);

// Nothing for a text with a character outside the alphabet, or with wrong padding.
std::optional<std::string> base64_decode(std::string_view text);

} // namespace Reload
