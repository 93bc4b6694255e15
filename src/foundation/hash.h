// The general-purpose hash of a run of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

std::uint32_t hash_bytes(const void* bytes, std::size_t length);
std::uint32_t hash_string(std::string_view text);
