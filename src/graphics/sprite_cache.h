// Sprites and tilesets are read once and then shared. Those that nobody holds wait in "cache B", a list of
// limited size, in case they are wanted again.
#pragma once

#include "graphics/frame.h"

#include <string_view>

struct SprCacheNode;

// A sprite's key is its type * sprite_keys_per_type + its record, a tileset's first_tileset_key + its number.
constexpr int sprite_keys_per_type = 1'000'000;
constexpr int first_tileset_key = 100'000'000;
constexpr int last_tileset_key = 110'000'000;

// Empty when the key is not cached.
FrameRef sprcache_find(int key);
void sprcache_add(int key, const FrameRef& frames);

// Moves an entry whose last user has gone into cache B.
void sprcache_uncache(SprCacheNode& node);

// Drops the least valuable entries until the cost fits; false when it never can.
bool sprcache_makeroom(int cost);

// Frames that are still held live on, outside the cache, until their last release.
void sprcache_remove(SprCacheNode& node);

// An entry that is still held is logged with the message, and removed only by force.
enum class Purge { unused, force };
void sprcache_purge_range(int lowest_key, int highest_key, std::string_view message, Purge mode);

// At the end of a game, so that the next one sees none of its pictures.
void sprite_empty_cache();

// The same when the program ends in the middle of play, where a sprite that is still held is no leak.
void sprite_abandon_cache();

void tileset_purgecache();
void sprcache_dump();
