#include "gamedata/ui_colors_file.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "foundation/records.h"
#include "gamedata/record_fields.h"
#include "graphics/screen_palette.h"

namespace {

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
