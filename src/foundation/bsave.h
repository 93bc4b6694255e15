// The BSAVE layout: a 7-byte header that ends with the data's length, then 16-bit words.
#pragma once

#include <span>
#include <string>
#include <string_view>

constexpr int bsave_header_size = 7;

std::string bsave_header(int data_bytes);

// Fills as many elements as both the file and the array have. A file that is missing or has another layout
// is a fatal error with the message.
void bsave_format_load(std::string_view path, std::span<int> words, std::string_view message);

// False, with the old file kept, when the write failed.
bool bsave_format_save(std::string_view path, std::span<const int> words, int data_bytes);
