/*
 * Loads sixteen-colour palettes from files and shares them through a map. palette16_loadfile
 * settles a negative number through a hook, then looks in the cache, and reads the file only on a
 * miss, so callers that ask for the same cached palette hold the same object.
 */
#include "graphics/palette16.h"

#include "foundation/binary_file.h"
#include "foundation/bsave.h"
#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "foundation/paths.h"
#include "graphics/hooks.h"

#include <map>
#include <optional>

namespace {

// Once the cache is this large, palettes that nobody holds make way for new ones.
constexpr std::size_t roomy_cache_size = 256;

std::map<std::string, Palette16Ref, std::less<>> palcache;

std::string cache_key(std::string_view file, int number) {
    return fmt::format("{}#{}", path_filename(file), number);
}

std::optional<Palette16> read_palette(std::string_view file, int number) {
    File source(file, FileMode::read);
    if (!source)
        return std::nullopt;

    int header_size = bsave_header_size;
    if (readshort(source) == palette16_file_signature) {
        // Read as unsigned, so that the highest number can be up to 65535. It is itself a valid
        // palette number.
        const auto last_palette = static_cast<std::uint16_t>(readshort(source));
        if (number > last_palette)
            return std::nullopt;
        header_size = palette16_size;
    }
    Palette16 palette;
    // With the signature the colours follow a header of 16 bytes, so palette 3 starts at 16 + 3 *
    // 16 = 64. The older layout differs only in the size of its header and has no highest number
    // to check against.
    source.seek(header_size + std::int64_t{number} * palette16_size);
    source.read(palette.col.data(), palette.col.size());
    return palette;
}

} // namespace

Palette16Ref palette16_get(int number, int sprite_type, int sprite_number) {
    Palette16Ref palette = palette16_loadfile(game_lump(".pal"), number, sprite_type, sprite_number);
    // A failure is logged only for a number that was asked for outright; a missing default palette
    // stays silent.
    if (!palette && number >= 0)
        debug("failed to load palette {}", number);
    return palette;
}

Palette16Ref palette16_loadfile(std::string_view file, int number, int sprite_type, int sprite_number) {
    if (number < 0)
        number = graphics_hooks.default_palette(sprite_type, sprite_number);
    // The hook can answer with a negative number too, which ends the search before the cache or
    // the file is touched.
    if (number < 0)
        return nullptr;

    const std::string key = cache_key(file, number);
    if (Palette16Ref cached = palcache_find(key))
        return cached;
    const std::optional<Palette16> colors = read_palette(file, number);
    if (!colors)
        return nullptr;
    Palette16Ref palette = std::make_shared<Palette16>(*colors);
    palcache_add(key, palette);
    return palette;
}

Palette16Ref palette16_create() {
    return std::make_shared<Palette16>();
}

void palette16_release(Palette16Ref& palette) {
    palette.reset();
}

void palette16_destroy(Palette16Ref& palette) {
    // Entries are matched by object, since the caller has no key. Other holders keep their
    // palette, and an empty reference matches nothing because palcache_add refuses those.
    std::erase_if(palcache, [&](const auto& entry) { return entry.second == palette; });
    palette.reset();
}

Palette16Ref palcache_find(std::string_view key) {
    const auto found = palcache.find(key);
    return found == palcache.end() ? nullptr : found->second;
}

void palcache_add(std::string_view key, Palette16Ref palette) {
    if (!palette)
        return;
    // A use count of 1 means that only the map holds the palette. When all are held elsewhere
    // nothing is dropped, and the cache grows past 256.
    if (palcache.size() >= roomy_cache_size)
        std::erase_if(palcache, [](const auto& entry) { return entry.second.use_count() == 1; });
    palcache.insert_or_assign(std::string(key), std::move(palette));
}

void palcache_clear() {
    palcache.clear();
}

void palcache_reload(std::string_view file, int number) {
    const Palette16Ref cached = palcache_find(cache_key(file, number));
    if (!cached)
        return;
    if (const std::optional<Palette16> colors = read_palette(file, number))
        *cached = *colors;
    else
        debug("failed to load palette {}", number);
}
