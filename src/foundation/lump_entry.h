// The header of one entry of a lump archive, for the archive's readers and its writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class File;

constexpr int max_lump_name_length = 50;

// Reads up to the name's NUL, the end of the file or `limit` characters. The name comes in lower case.
std::string read_lump_name(File& archive, int limit);

// Negative in a damaged archive.
int read_lump_length(File& archive);

std::string lump_header(std::string_view name, int length);

void log_corrupt_lump_name(std::string_view archive, std::string_view problem);
void log_corrupt_lump_size(std::string_view archive, int length, std::int64_t archive_size);
