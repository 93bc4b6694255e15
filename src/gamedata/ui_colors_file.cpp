#include "gamedata/ui_colors_file.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "foundation/records.h"
#include "gamedata/record_fields.h"
#include "graphics/bmp.h"
#include "graphics/screen_palette.h"

namespace {

// As 0xRRGGBB, in the order of the entries.
constexpr std::array<int, ui_color::box_background(0)> usual_interface_colors = {
    0x000000, 0xA19CB0, 0x4F595A, 0xFFFC62, 0xFFFFFF, 0x8E6B00, 0xA19CB0, 0x003B95, 0x228B22,
    0x001D48, 0x153289, 0x154C15, 0x228B22, 0xFFFFFF, 0x000000, 0x6BEB61, 0xFFFC62, 0x000000,
};

struct BoxColors {
    int background;
    int border;
};

constexpr std::array<BoxColors, box_style_count> usual_box_colors = {{
    {0x001D48, 0x8084D0},
    {0x123D12, 0x98FA90},
    {0x500000, 0xFF7F7F},
    {0x4F7A54, 0xD3F88E},
    {0x5E4600, 0xF1EA89},
    {0x471747, 0xDF90FF},
    {0x76352C, 0xD3A560},
    {0x2D2200, 0xD7A100},
    {0x4D3836, 0xF6D2B6},
    {0x2179D3, 0x0E2059},
    {0x3CB23A, 0x0E300E},
    {0xBF0000, 0x340000},
    {0xFFDD30, 0xCD8316},
    {0x8236AC, 0x5F1F5F},
    {0x2F342E, 0xBAABC1},
}};

int nearest_entry(int rgb) {
    return palette_closestindex(master_palette, rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
}

std::string colors_file() {
    return working_lump("uicolors.bin");
}

bool game_has_master_palette(int number) {
    return in_range_int(number, 0, gen[gen_word::last_master_palette]);
}

} // namespace

UIColors LoadUIColors(int master_palette_number) {
    UIColors colors{};
    File file(colors_file(), FileMode::read);
    if (file && game_has_master_palette(master_palette_number)) {
        file.seek(record_offset(RecordKind::ui_colors, master_palette_number));
        decode_words(colors, file.read_bytes(2 * colors.size()));
    } else {
        DefaultUIColors(colors);
    }
    return colors;
}

bool SaveUIColors(const UIColors& colors, int master_palette_number) {
    if (!game_has_master_palette(master_palette_number)) {
        debug("SaveUIColors: attempt to save colors out of range {}", master_palette_number);
        return false;
    }
    return write_words_at(colors_file(), record_offset(RecordKind::ui_colors, master_palette_number), colors);
}

UIColors GuessDefaultUIColors() {
    UIColors colors{};
    for (int entry = 0; entry < size_of(usual_interface_colors); ++entry)
        colors[entry] = nearest_entry(usual_interface_colors[entry]);
    for (int style = 0; style < box_style_count; ++style) {
        colors[ui_color::box_background(style)] = nearest_entry(usual_box_colors[style].background);
        colors[ui_color::box_border(style)] = nearest_entry(usual_box_colors[style].border);
    }
    return colors;
}
