/*
 * Converts between bytes and Base64 text through a bit buffer: each input unit is shifted in at
 * the bottom, and complete output units are taken from above the bits still waiting.
 */
#include "foundation/reload/base64.h"

namespace Reload {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char padding = '=';
constexpr int digit_bits = 6;
constexpr int byte_bits = 8;
constexpr std::size_t group_length = 4;
constexpr int max_padding = 2;

} // namespace

std::string base64_encode(std::string_view data) {
    std::string text;
    unsigned bits = 0;
    int bit_count = 0;
    for (const char byte : data) {
        bits = bits << byte_bits | byte;
        for (bit_count += byte_bits; bit_count >= digit_bits; bit_count -= digit_bits)
            text += alphabet[(bits >> (bit_count - digit_bits)) % alphabet.size()];
    }
    // Left-aligns the remaining bits in a last digit. "M" (77) first gives 19, "T"; its last two
    // bits give 16, "Q", and padding makes "TQ==".
    if (bit_count > 0)
        text += alphabet[(bits << (digit_bits - bit_count)) % alphabet.size()];
    while (text.size() % group_length != 0)
        text += padding;
    return text;
}

std::optional<std::string> base64_decode(std::string_view text) {
    // An empty text passes and decodes to an empty string, not to nothing.
    if (text.size() % group_length != 0)
        return std::nullopt;
    // A third "=" stays in the text and is refused below as no digit.
    for (int i = 0; i < max_padding && text.ends_with(padding); ++i)
        text.remove_suffix(1);

    std::string data;
    std::size_t bits = 0;
    int bit_count = 0;
    for (const char character : text) {
        const std::size_t digit = alphabet.find(character);
        if (digit == std::string_view::npos)
            return std::nullopt;
        bits = bits << digit_bits | digit;
        bit_count += digit_bits;
        if (bit_count >= byte_bits) {
            bit_count -= byte_bits;
            // The cast keeps the low 8 bits, so bits already used need no clearing. Bits left
            // after the last whole byte are dropped.
            data += static_cast<char>(bits >> bit_count);
        }
    }
    return data;
}

} // namespace Reload
