#include "script/script_cache.h"

#include "foundation/numbers.h"
#include "script/instance_stack.h"

#include <algorithm>
#include <unordered_map>

std::int64_t script_use_clock = 0;

namespace {

constexpr int scripts_after_eviction = 336;

std::unordered_map<int, LoadedScript> cached_scripts;
int cached_words = 0;
std::int64_t scripts_loaded = 0;

// Beyond the first hundred, further uses count for less and then for nothing.
std::int64_t popularity(std::int64_t uses) {
    return uses < 100 ? uses : min_int64(uses / 16 + 94, 200);
}

// Recent, popular and small scripts are worth keeping.
std::int64_t worth(const LoadedScript& script) {
    constexpr int oldest_age = 400;
    constexpr int words_per_point = 64;
    return popularity(script.use_count) - min_int64(script_use_clock - script.last_use, oldest_age) -
           size_of(script.code) / words_per_point;
}

// A target above half of the cache is lowered, at most to three quarters of it.
int with_room_to_spare(int target_words) {
    const int excess = max_int(target_words - max_cached_words / 2, 0);
    return round_to_int(target_words * (1 - excess * 0.5 / max_cached_words));
}

// Scripts of equal worth go in a fixed order: by the low byte of their ids, and the latest loaded first.
struct EvictionRank {
    std::int64_t worth;
    int id_low_byte;
    std::int64_t newness;
    int id;

    // clang-tidy 14 takes the defaulted comparison for a comparison with a literal 0.
    auto operator<=>(const EvictionRank&) const = default; // NOLINT(modernize-use-nullptr)
};

void evict(int id) {
    const auto entry = cached_scripts.find(id);
    for (ScriptInstance& instance : running_instances())
        if (instance.script == &entry->second)
            instance.script = nullptr;
    cached_words -= size_of(entry->second.code);
    cached_scripts.erase(entry);
}

} // namespace

LoadedScript* load_script(int id) {
    if (const auto cached = cached_scripts.find(id); cached != cached_scripts.end())
        return &cached->second;

    std::optional<LoadedScript> script = read_script_file(id);
    if (!script)
        return nullptr;
    const int words = size_of(script->code);
    if (cached_words + words > max_cached_words || loaded_script_count() == max_cached_scripts)
        free_scripts_to_fit(max_cached_words - words);
    cached_words += words;
    script->load_number = ++scripts_loaded;
    return &cached_scripts.emplace(id, std::move(*script)).first->second;
}

void free_scripts_to_fit(int target_words) {
    constexpr int id_low_bits = 255;
    std::vector<EvictionRank> ranks;
    ranks.reserve(cached_scripts.size());
    for (const auto& [id, script] : cached_scripts)
        ranks.push_back({worth(script), id & id_low_bits, -script.load_number, id});
    std::ranges::sort(ranks);

    const int goal = with_room_to_spare(target_words);
    for (const EvictionRank& rank : ranks) {
        const int id = rank.id;
        if (cached_words <= goal && loaded_script_count() <= scripts_after_eviction)
            break;
        evict(id);
    }
}

int loaded_script_count() {
    return size_of(cached_scripts);
}

int loaded_script_words() {
    return cached_words;
}
