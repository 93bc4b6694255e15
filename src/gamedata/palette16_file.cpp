/*
 * Copies single palettes between the ".pal" lump and one slot of a caller's buffer. Record 0 is
 * the header, so palette n lies in record n + 1. Reading accepts both layouts and tells them apart
 * by the signature word, while writing refuses a lump without the signature. A write ends with a
 * reload of the palette cache.
 */
#include "gamedata/palette16_file.h"

#include "foundation/bsave.h"
#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/records.h"
#include "gamedata/default_palettes.h"
#include "graphics/error_screen.h"
#include "graphics/palette16.h"

#include <algorithm>
#include <array>

namespace {

constexpr int signature_word = 0;
constexpr int last_palette_word = 1;

Palette16Record read_record(int record) {
    Palette16Record words{};
    loadrecord_file(words, game_lump(".pal"), palette16_record_words, record);
    return words;
}

void write_record(std::span<const int> words, int record) {
    storerecord_file(words, game_lump(".pal"), palette16_record_words, record);
}

Palette16Record read_palette(int palette, int sprite_type, int sprite) {
    const Palette16Record header = read_record(0);
    if (header[signature_word] != palette16_file_signature) {
        const auto palettes = load_old_palette16s();
        return valid_index(palettes, palette) ? palettes[palette] : Palette16Record{};
    }
    // Comes before the range check below, so a default palette that the lump lacks also reads as
    // zeros.
    if (palette == default_palette && sprite_type >= 0)
        palette = get_default_palette(sprite_type, sprite);
    return in_range_int(palette, 0, header[last_palette_word]) ? read_record(palette + 1) : Palette16Record{};
}

// Empty when the buffer has no such slot.
template <typename Word>
std::span<Word> slot_of(std::span<Word> buffer, int slot) {
    // Only whole records count: 24 words give slots 0 to 2, and so do 31. Fewer than 8 words make
    // the upper bound -1, which no slot meets.
    if (in_range_int(slot, 0, size_of(buffer) / palette16_record_words - 1))
        return buffer.subspan(std::size_t{palette16_record_words} * slot, palette16_record_words);
    debug("16-color palette buffer has no slot {}", slot);
    return {};
}

} // namespace

OldPalette16s load_old_palette16s() {
    std::array<int, std::size_t{old_palette16_count} * palette16_record_words> words{};
    bsave_format_load(game_lump(".pal"), words, "16-color palettes missing from " + game_file);
    OldPalette16s palettes{};
    for (int palette = 0; palette < old_palette16_count; ++palette)
        std::ranges::copy(slot_of(std::span<const int>(words), palette), palettes[palette].begin());
    return palettes;
}

void pal16_read(std::span<int> buffer, int slot, int palette, int sprite_type, int sprite) {
    if (const auto words = slot_of(buffer, slot); !words.empty())
        std::ranges::copy(read_palette(palette, sprite_type, sprite), words.begin());
}

void pal16_write(std::span<const int> buffer, int slot, int palette) {
    const Palette16Record header = read_record(0);
    const int last = header[last_palette_word];
    if (header[signature_word] != palette16_file_signature) {
        show_error_screen("Did not save 16-color palette: file appears corrupt");
        return;
    }
    // Slot and palette number are checked before the first write, so a refused call leaves the
    // lump as it was.
    const auto words = slot_of(buffer, slot);
    if (words.empty() || !in_range_int(palette, 0, int16_max))
        return;
    // Fills the gap with zeros: if the last palette is 3 and 6 is written, palettes 4 and 5 go to
    // records 5 and 6. The lower bound of 0 keeps a last number below -1 from sending zeros to
    // record 0, the header.
    for (int added = max_int(last + 1, 0); added < palette; ++added)
        write_record(Palette16Record{}, added + 1);
    write_record(words, palette + 1);
    // The header follows the palettes that it counts, and its number only ever grows.
    if (palette > last)
        write_record(Palette16Record{palette16_file_signature, palette}, 0);
    palcache_reload(game_lump(".pal"), palette);
}
