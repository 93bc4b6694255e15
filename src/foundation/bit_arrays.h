// Bits and bytes inside arrays of 16-bit words. Each int element holds one word, so only its low 16 bits
// count. An access outside the array is logged and does nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>

constexpr int bits_per_word = 16;

// Bit numbers count on from word `word` into the following words.
bool readbit(std::span<const int> words, int word, int bit);
void setbit(std::span<int> words, int word, int bit, bool value);

// readbit() with the bit named first.
bool readbit_flag(std::span<const int> words, int bit, int word);

// An even byte index is the low byte of its word.
int peek8bit(std::span<const int> words, int byte_index);
void poke8bit(std::span<int> words, int byte_index, int value);

// `length` bytes packed two to a word; those outside the array read as 0.
std::string array16_to_string(std::span<const int> words, int byte_offset, int length);

// A byte at an even position replaces its whole word, so an odd ending clears the byte after it.
void string_to_array16(std::string_view text, std::span<int> words, int byte_offset);
