// Texts and reals inside records. A text is a length at `index`, then its characters. Elements outside the
// array read as 0 and are not written, and a stored length is clamped to 0..`limit`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// One character for each element, after `gap` unused elements. A value that is no byte is skipped.
std::string intbuf_to_string_at(std::span<const int> words, int index, int limit, int gap = 0);
void string_to_intbuf(std::string_view text, std::span<int> words, int index, int limit, int gap = 0);

// Two characters for each element, low byte first. The writers round an odd field size up.
std::string intbuf_to_string(std::span<const int> words, int index, int limit);
void string_to_intbuf_packed(std::string_view text, std::span<int> words, int index, int field_bytes);
std::string wordbuf_to_string(std::span<const std::int16_t> words, int index, int limit);
void string_to_wordbuf(std::string_view text, std::span<std::int16_t> words, int index, int field_bytes);

// Four characters for each element, lowest byte first, as far as the array reaches.
std::string intbuf_string_at(std::span<const int> words, int index);
std::string intbuf_string(std::span<const int> words);

// intbuf_to_string_at() of one record of a file; empty when there is no such record.
std::string read_record_string(int record, std::string_view file, int record_bytes, int index, int limit,
                               int gap = 0);

bool bit_is_set(std::span<const int> words, int word, int bit);

// A single-precision real in two words, the low half first.
float GetIntPairFloat(std::span<const int> words, int index);
void SetIntPairFloat(std::span<int> words, int index, float value);
