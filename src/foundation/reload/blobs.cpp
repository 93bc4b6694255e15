/*
 * Treats a string node's bytes as numbered bits, lowest bit of each byte first, or as 16-bit
 * words. Bit writes enlarge the string as needed, while reads beyond it give false or 0.
 */
#include "foundation/reload/blobs.h"

#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "foundation/records.h"

namespace Reload {
namespace {

constexpr int bits_per_byte = 8;

constexpr int mask_of(int bit) {
    return 1 << (bit % bits_per_byte);
}

} // namespace

void ClearBlobNode(Node* node) {
    SetContentString(node, "");
}

void SetBlobBit(Node* node, int bit, bool on) {
    if (NodeType(node) != ValueType::string || bit < 0)
        return;
    const int index = bit / bits_per_byte;
    // Never shortens the string. Bit 10 lies in byte 1 with mask 4, so an empty string grows to
    // two bytes, even when the bit is being cleared.
    char& byte = ResizeZString(node, max_int(GetZStringSize(node), index + 1))[index];
    byte = static_cast<char>(on ? byte | mask_of(bit) : byte & ~mask_of(bit));
}

bool GetBlobBit(Node* node, int bit) {
    const std::span<const char> bytes = GetZString(node);
    // Rounding down sends bit -1 to index -1, which is refused before mask_of() could shift by a
    // negative amount.
    const int index = floor_div(bit, bits_per_byte);
    return valid_index(bytes, index) && (bytes[index] & mask_of(bit)) != 0;
}

void LoadBlobArray16(Node* node, std::span<int> words) {
    // GetString() would turn a number into its digits, and those would be read as words.
    if (NodeType(node) != ValueType::string)
        return;
    const std::string bytes = GetString(node);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = uint16_at(bytes, 2 * i);
}

void SaveBlobArray16(Node* node, std::span<const int> words) {
    SetContentString(node, encode_words(words));
}

} // namespace Reload
