// A small cache of texts keyed by number, for names that would otherwise be read from disk every tick.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TextCache {
    struct Entry {
        int key;
        std::string text;
    };

    explicit TextCache(int size) : slots(size) {}

    std::vector<std::optional<Entry>> slots;
    std::string owner;
    int next_replaced = 0;
};

// The cached text, or "". A cache that was filled for another owner is emptied first; pass
// opened_game_tag() for texts that belong to the game.
std::string string_cache_lookup(TextCache& cache, int key, std::string_view owner);

// Takes the first free slot; a full cache gives up its slots in rotation.
void string_cache_add(TextCache& cache, int key, std::string_view text);

void string_cache_remove(TextCache& cache, int key);
