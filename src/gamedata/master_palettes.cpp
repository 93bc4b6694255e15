/*
 * Moves master palettes between files and memory, with Components as the common form on the way.
 * loadpalette takes a record of "palettes.bin" if that file exists, and otherwise widens the 6-bit
 * values of the ".mas" lump. savepalette writes only to "palettes.bin", while write_legacy_mas
 * loads the game's palette and narrows it to 6 bits for the ".mas" lump.
 */
#include "gamedata/master_palettes.h"

#include "foundation/binary_file.h"
#include "foundation/bsave.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "gamedata/general_data.h"

#include <algorithm>

namespace {

// Red, green and blue of each colour in turn, as both files hold them.
using Components = std::array<int, palette_components>;

// "palettes.bin" begins with the size of its header and the size of a record.
constexpr int header_size = 4;

struct Layout {
    int first_record;
    int record_size;

    // Computed in 64 bits, so that a large number cannot overflow. With a first record at 4 and
    // records of 768 bytes, palette 2 starts at 1540.
    std::int64_t offset(int number) const { return first_record + std::int64_t{record_size} * number; }
};

Layout layout_of(std::string_view header) {
    return {.first_record = int16_at(header, 0), .record_size = int16_at(header, 2)};
}

std::string palettes_file() {
    return working_lump("palettes.bin");
}

Components components_of(const MasterPalette& palette) {
    Components components{};
    auto* next = components.data();
    for (const Color& color : palette)
        for (const int component : {color.red, color.green, color.blue})
            *next++ = component;
    return components;
}

void set_components(MasterPalette& palette, const Components& components) {
    const auto* next = components.data();
    for (Color& color : palette)
        for (std::uint8_t* component : {&color.red, &color.green, &color.blue})
            *component = static_cast<std::uint8_t>(*next++);
}

Components read_palette_record(int number) {
    File file(palettes_file(), FileMode::read);
    const std::int64_t offset = layout_of(file.read_bytes(header_size)).offset(number);
    Components components{};
    // The header's words can be negative; if the offset is too, no seek is made and the palette is
    // black.
    if (offset >= 0) {
        file.seek(offset);
        std::ranges::copy(file.read_bytes(palette_components), components.begin());
    }
    return components;
}

} // namespace

int loadpalette(MasterPalette& palette, int number) {
    if (number < 0) {
        debug("loadpalette: invalid palnum {}", number);
        number = 0;
    }
    if (file_exists(palettes_file())) {
        set_components(palette, read_palette_record(number));
    } else {
        Components components{};
        bsave_format_load(game_lump(".mas"), components, "master palette missing from " + game_file);
        palette_6bit_to_8bit(components, palette);
    }
    return number;
}

bool savepalette(const MasterPalette& palette, int number) {
    std::string content = read_whole_file(palettes_file()).value_or("");
    // A missing file, or one too short for a header, starts afresh with a header that the records
    // follow directly.
    if (content.size() < header_size) {
        content.clear();
        append_int16(content, header_size);
        append_int16(content, palette_components);
    }
    const Layout layout = layout_of(content);
    // Refuses records too small for a palette, and offsets that would overwrite the header, as a
    // negative number can give.
    if (layout.record_size < palette_components || layout.offset(number) < header_size) {
        debug("savepalette: no room for palette {} in records of {} bytes", number, layout.record_size);
        return false;
    }
    const auto offset = static_cast<std::size_t>(layout.offset(number));
    const Components components = components_of(palette);
    std::string record(components.begin(), components.end());
    // In a longer record, the bytes after the components are written as zeros.
    record.resize(layout.record_size);
    // replace throws when its start lies past the end, so the content first grows to the offset.
    // Palettes in the gap become zeros, which load as black.
    content.resize(std::max(content.size(), offset));
    return write_whole_file(palettes_file(), content.replace(offset, record.size(), record));
}

bool write_legacy_mas() {
    MasterPalette palette{};
    loadpalette(palette, gen[gen_word::master_palette]);
    Components components = components_of(palette);
    for (int& component : components)
        component >>= 2;
    return bsave_format_save(game_lump(".mas"), components, 2 * palette_components);
}

void palette_6bit_to_8bit(std::span<const int, palette_components> components, MasterPalette& palette) {
    // The two new bits are set so that white stays white, but black must stay black.
    Components widened{};
    // 63 becomes 255 and 1 becomes 7. Shifting right by 2, as write_legacy_mas does, gives the
    // 6-bit value back.
    std::ranges::transform(components, widened.begin(), [](int v) { return v == 0 ? 0 : v << 2 | 3; });
    set_components(palette, widened);
}
