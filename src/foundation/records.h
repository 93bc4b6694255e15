// Files of fixed-size records of signed 16-bit words. In memory each word is an int.
#pragma once

#include <span>
#include <string>
#include <string_view>

class File;

// The record number that means "at the file's current position".
constexpr int next_record = -1;

// Reads `count` words. A record that does not lie wholly in the file gives false and leaves the array alone.
bool loadrecord(std::span<int> words, File& file, int count, int record = next_record);

// As loadrecord(), except that a missing file zeroes the record.
bool loadrecord_file(std::span<int> words, std::string_view path, int count, int record, bool warn = true);

// Writes the low 16 bits of `count` elements, and zeros for those that the array lacks.
void storerecord(std::span<const int> words, File& file, int count, int record = next_record);
bool storerecord_file(std::span<const int> words, std::string_view path, int count, int record);

// The same words to and from bytes in memory. Words past the end of the block read as 0.
void decode_words(std::span<int> words, std::string_view block);
std::string encode_words(std::span<const int> words);
