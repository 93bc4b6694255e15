// A small lump that loaders consult for every record, held in memory for as long as its game is open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Such lumps hold a few bytes for each kind of record or each fix of the upgrader. One larger than this is
// damaged, and reads as missing.
constexpr std::int64_t cached_lump_limit = 64 << 10;

class CachedLump {
public:
    // The name, which lies in working_folder, must outlive the object.
    explicit CachedLump(std::string_view name) : name_(name) {}

    std::string path() const;

    // Empty when the lump is missing, cannot be read or is damaged.
    const std::string& content();

    // Writes through to the disk, filling any gap with zeros. After a failure the lump is as it was. A lump
    // that is there but could not be read is never replaced.
    bool write(std::size_t offset, std::string_view data);

private:
    std::string_view name_;
    std::string content_;
    bool loaded_ = false;
    bool unreadable_ = false;
    std::string game_tag_;
    std::string folder_;
};
