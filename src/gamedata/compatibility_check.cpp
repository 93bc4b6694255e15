/*
 * Compares the opened game's lumps with the limits built into this program. Larger record sizes,
 * unknown fix bits or too many elements lead to the shared warning, while a missing map lump
 * brings up an error screen that names the map. The checks run one after another and do not stop
 * at the first finding.
 */
#include "gamedata/compatibility_check.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "gamedata/cached_lump.h"
#include "gamedata/fix_bits.h"
#include "gamedata/general_data.h"
#include "gamedata/lump_paths.h"
#include "gamedata/record_sizes.h"
#include "gamedata/text_formats.h"
#include "graphics/error_screen.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/fades.h"

#include <array>

namespace {

// Holds the latest game only, so opening another game and then the first one again repeats the
// warning.
std::string last_warned_game;

struct RequiredLump {
    MapLump lump;
    std::string_view complaint;
};

// Each complaint starts with a space because it is joined directly to the map number.
constexpr auto required_map_lumps = std::to_array<RequiredLump>({
    {MapLump::tiles, " tilemap is missing!"},
    {MapLump::pass, " passmap is missing!"},
    {MapLump::foes, " foemap is missing!"},
    {MapLump::npc_instances, " NPClocations are missing!"},
    {MapLump::npc_definitions, " NPCdefinitions are missing!"},
    {MapLump::door_links, " doorlinks are missing!"},
});

void check_record_sizes() {
    constexpr int known_table_size = 2 * record_kind_count;
    // The table has two bytes for each record kind, so a longer one describes kinds that this
    // program does not know.
    if (const std::int64_t table_size = file_size(working_lump("binsize.bin"));
        table_size > known_table_size) {
        debug("binsize.bin length {}", table_size);
        unsupported_game_warning();
        return;
    }
    for (int number = 0; number < record_kind_count; ++number) {
        const auto kind = static_cast<RecordKind>(number);
        // Tests the program's own size, not the game's, which is why it is fatal instead of a
        // warning.
        if (curbinsize(kind) % 2 != 0)
            fatal_error(
                fmt::format("Oh noes! curbinsize({})={} please complain to the devs, who may have just "
                            "done something stupid!",
                            number, curbinsize(kind)));
        // Smaller records pass, as they come from an older game; only larger ones hold unknown
        // data.
        if (getbinsize(kind) > curbinsize(kind)) {
            debug("getbinsize({}) = {}, but curbinsize = {}", number, getbinsize(kind), curbinsize(kind));
            unsupported_game_warning();
        }
    }
}

void check_fix_bits() {
    const std::int64_t size = file_size(working_lump("fixbits.bin"));
    // CachedLump treats a file above this limit as missing, so the size alone has to raise the
    // warning.
    if (size > cached_lump_limit) {
        debug("fixbits.bin length {}", size);
        unsupported_game_warning();
        return;
    }
    // Bits count from 0 with eight to a byte, so a file of 10 bytes is searched up to bit 79.
    for (int bit = known_fix_bits; bit < 8 * size; ++bit) {
        if (fixbit_read(static_cast<FixBit>(bit))) {
            debug("Unknown fixbit {} set", bit);
            unsupported_game_warning();
        }
    }
}

void check_map_lumps() {
    for (int map = 0; map <= gen[gen_word::last_map]; ++map)
        for (const auto& [lump, complaint] : required_map_lumps)
            if (!file_exists(map_lump_path(map, lump)))
                show_error_screen(fmt::format("map{}{}", two_digit_text(map), complaint));
}

} // namespace

void check_game_compatibility() {
    check_record_sizes();
    check_fix_bits();
    check_map_lumps();
    if (gen[gen_word::element_count] > max_elements) {
        unsupported_game_warning();
        // Arrays such as AttackDef::elements have max_elements entries, and a loop up to a larger
        // count would run past their end.
        gen[gen_word::element_count] = max_elements;
    }
}

void unsupported_game_warning() {
    if (last_warned_game == game_file)
        return;
    // Set before anything is drawn, so further findings in the same game only reach the log.
    last_warned_game = game_file;
    debug("Unsupported RPG file!");

    const std::string text =
        "${K" + std::to_string(ui_colors[ui_color::text]) +
        "}Unsupported RPG File ${K-1}\n\n"
        "This game has features that are not supported in this version of the VELDTARN. "
        "Download the latest version at https://veldtarn.example\n"
        "Press any key to continue, but be aware that some things might not work right...";
    constexpr int page = 0;
    page_fill(page);
    centered_message_box(text, ui_colors[ui_color::menu_item], page, Markup::on);
    page_present(page);
    screen_fadein();
    key_waitnew();
}
