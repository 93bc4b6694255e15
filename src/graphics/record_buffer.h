// Records of a file read and written through a buffer that is defined beforehand.
#pragma once

#include <span>
#include <string_view>

constexpr int no_buffer_page = -1;

// Records go to and from the array, a signed 16-bit word to each element, or else to and from the page's
// pixels. The array must outlive the loads and stores that follow.
void setbuffer_define(std::span<int> words, int record_bytes, int page = no_buffer_page);

// A file that cannot be read leaves the buffer alone; bytes past its end read as 0. The first row counts
// only for a page.
void setbuffer_load(std::string_view file, int record, int first_row = 0);

// False when the record was not written.
bool setbuffer_store(std::string_view file, int record, int first_row = 0);
