/*
 * Keeps loaded frames by key in a map that owns the nodes, and beside it a list of pointers to the
 * nodes that nobody else holds. A lookup takes a node off that list; sprcache_uncache puts it on,
 * at a place that depends on its size, and sprcache_makeroom drops nodes from the back. The
 * pointers stay good because a std::map does not move its elements.
 */
#include "graphics/sprite_cache.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/frame_block.h"

#include <list>
#include <map>

struct SprCacheNode {
    int key = 0;
    FrameRef frames; // the cache's own reference
    int cost = 0;
    bool in_cache_b = false;

    SprCacheNode() = default;
    SprCacheNode(const SprCacheNode&) = delete;
    SprCacheNode& operator=(const SprCacheNode&) = delete;

    // Frames that outlive their entry, also at the end of the program, must not report back to it.
    ~SprCacheNode() {
        if (frames)
            frames->block->cacheentry = nullptr;
    }
};

namespace {

constexpr int pixels_per_cost_unit = 4096;
constexpr int cache_b_capacity = 256;

std::map<int, SprCacheNode> sprcache;

// The entries that nobody holds. Those at the back are dropped first.
std::list<SprCacheNode*> sprcacheB;
int sprcacheB_used = 0;

// The cache's own reference counts as one, so a second one means a user.
bool is_held(const SprCacheNode& node) {
    return node.frames.refcount() > 1;
}

void leave_cache_b(SprCacheNode& node) {
    if (!node.in_cache_b)
        return;
    sprcacheB.remove(&node);
    sprcacheB_used -= node.cost;
    node.in_cache_b = false;
}

void forget(SprCacheNode& node) {
    // The list entry goes first: after the erase it would point at a destroyed node.
    leave_cache_b(node);
    // A copy, since erase destroys the node in which the key lies.
    const int key = node.key;
    sprcache.erase(key);
}

void warn_held(const SprCacheNode& node, std::string_view message) {
    debug("warning: {}{} with {} references", message, node.key, node.frames.refcount());
}

void dump(const SprCacheNode& node) {
    debug("{} cost={} : {}", node.key, node.cost, frame_debugtext(node.frames.get()));
}

} // namespace

FrameRef sprcache_find(int key) {
    const auto found = sprcache.find(key);
    if (found == sprcache.end())
        return nullptr;
    // A node about to be held must leave the list, or sprcache_makeroom could drop it while it is
    // in use.
    leave_cache_b(found->second);
    return found->second.frames;
}

void sprcache_add(int key, const FrameRef& frames) {
    // A block has room for one cacheentry, so frames that already have a node are not entered
    // under a second key.
    if (!frames || frames->block->cacheentry)
        return;
    if (const auto previous = sprcache.find(key); previous != sprcache.end())
        forget(previous->second);

    SprCacheNode& node = sprcache[key];
    node.key = key;
    node.frames = frames;
    // Eight frames of 32 by 40 are 10240 pixels, which gives 2 + 1 = 3; the 1 keeps small pictures
    // from counting as nothing.
    node.cost = frames->w * frames->h * frames.arraylen() / pixels_per_cost_unit + 1;
    frames->block->cacheentry = &node;
}

void sprcache_uncache(SprCacheNode& node) {
    leave_cache_b(node);
    // The node is off the list here, so making room cannot drop the node itself.
    if (!sprcache_makeroom(node.cost)) {
        sprcache_remove(node);
        return;
    }

    // The larger an entry is, the nearer to the back it starts, and the sooner it leaves.
    auto position = sprcacheB.begin();
    // A node of cost 3 passes entries of cost 1 and 1 (remainders 2 and 1) and stops before one of
    // cost 4, where the remainder falls to -3.
    for (int remainder = node.cost; position != sprcacheB.end(); ++position) {
        remainder -= (*position)->cost;
        if (remainder <= 0)
            break;
    }
    sprcacheB.insert(position, &node);
    sprcacheB_used += node.cost;
    node.in_cache_b = true;
}

bool sprcache_makeroom(int cost) {
    while (cost > cache_b_capacity - sprcacheB_used && !sprcacheB.empty())
        sprcache_remove(*sprcacheB.back());
    return cost <= cache_b_capacity;
}

void sprcache_remove(SprCacheNode& node) {
    if (is_held(node))
        debug("error: invalidly uncaching sprite {} {}", node.key, frame_debugtext(node.frames.get()));
    forget(node);
}

void sprcache_purge_range(int lowest_key, int highest_key, std::string_view message, Purge mode) {
    for (auto next = sprcache.lower_bound(lowest_key);
         next != sprcache.end() && next->first <= highest_key;) {
        // The iterator moves on before forget can erase the node it stood on.
        SprCacheNode& node = (next++)->second;
        if (is_held(node))
            warn_held(node, message);
        if (!is_held(node) || mode == Purge::force)
            forget(node);
    }
}

void sprite_empty_cache() {
    sprcache_purge_range(int32_min, int32_max, "leaked sprite ", Purge::force);
    if (sprcacheB_used != 0 || !sprcache.empty())
        debug("sprite_empty_cache: corruption: sprcacheB_used={} items={}", sprcacheB_used, sprcache.size());
}

void sprite_abandon_cache() {
    while (!sprcache.empty())
        forget(sprcache.begin()->second);
}

void tileset_purgecache() {
    sprcache_purge_range(first_tileset_key, last_tileset_key, "could not purge tileset ", Purge::unused);
}

void sprcache_dump() {
    debug("==sprcache==");
    for (const auto& [key, node] : sprcache)
        dump(node);
    debug("==sprcacheB== (used units = {}/{})", sprcacheB_used, cache_b_capacity);
    for (const SprCacheNode* node : sprcacheB)
        dump(*node);
}
