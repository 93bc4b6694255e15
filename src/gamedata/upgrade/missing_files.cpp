#include "gamedata/upgrade/missing_files.h"

#include "foundation/bsave.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/lump_archive.h"
#include "foundation/numbers.h"
#include "foundation/version.h"
#include "gamedata/attacks.h"
#include "gamedata/enemies.h"
#include "gamedata/general_data.h"
#include "gamedata/master_palettes.h"
#include "gamedata/menu_definitions.h"
#include "gamedata/ui_colors_file.h"
#include "gamedata/upgrade/password.h"
#include "gamedata/upgrade/program_files.h"
#include "gamedata/upgrade/progress_screen.h"
#include "gamedata/upgrade/resize_records.h"
#include "gamedata/upgrade/song_list.h"
#include "gamedata/upgrade/version_steps.h"

#include <algorithm>

namespace {

void add_short_name() {
    const std::string lump = working_lump("archinym.lmp");
    if (file_exists(lump))
        return;
    rpgfix("generate default archinym.lmp");
    const std::string content =
        fmt::format("{}\r\nVELDTARN wip {}{:02}{:02}(previous)\r\n",
                    game_base.substr(game_base.rfind('/') + 1), version_year, version_month, version_day);
    require_written(write_whole_file(lump, content), lump);
}

void add_font(std::span<int> font) {
    if (file_exists(game_lump(".fnt")))
        return;
    debug("{} missing (which should never happen)", game_lump(".fnt"));
    adopt_builtin_font(font);
}

void add_vehicles() {
    const std::string lump = game_lump(".veh");
    if (file_exists(lump))
        return;
    rpgfix("add vehicle data");
    const std::string archive = find_program_file("veldtarn.new");
    if (archive.empty())
        return;

    constexpr std::string_view default_vehicles = "veldtarn.veh";
    constexpr int default_vehicle_count = 3;
    unlumpfile(archive, default_vehicles, temp_folder);
    if (const auto vehicles = read_whole_file(temp_file(default_vehicles))) {
        delete_file_checked(temp_file(default_vehicles));
        require_written(write_whole_file(lump, *vehicles), lump);
        gen[gen_word::last_vehicle] = default_vehicle_count - 1;
    }
}

// Raising one entry would leave zeros, rather than the old sizes, in the missing entries before it.
void spell_out_size_table() {
    for (int number = 0; number < record_kind_count; ++number) {
        const auto kind = static_cast<RecordKind>(number);
        require_written(setbinsize(kind, getbinsize(kind)), working_lump("binsize.bin"));
    }
}

bool blank_attack_extensions() {
    rpgfix("Init extended attack data...");
    const std::vector<int> blank(curbinsize(RecordKind::attack) / 2);
    return setbinsize(RecordKind::attack, curbinsize(RecordKind::attack)) &&
           for_each_record(gen[gen_word::last_attack],
                           [&](int attack) { return savenewattackdata(blank, attack); });
}

// The words between the name and the picture got new meanings at the time when attacks were extended.
bool blank_recycled_enemy_words() {
    rpgfix("Re-init recycled enemy data...");
    return for_each_record(gen[gen_word::last_enemy], [](int enemy) {
        std::vector<int> record = loadenemyraw(enemy, RecordSource::game);
        std::fill(&record[enemy_word::steal_limit], &record[enemy_word::picture], 0);
        return saveenemyraw(record, enemy, RecordSource::game);
    });
}

void add_attack_extensions() {
    const std::string lump = working_lump("attack.bin");
    if (!file_exists(lump))
        change_lumps({lump, game_lump(".dt1")},
                     [] { return blank_attack_extensions() && blank_recycled_enemy_words(); });
}

void add_song_names() {
    if (file_exists(working_lump("songdata.bin")))
        return;
    rpgfix("Upgrading Song Name format...");
    convert_song_list();
}

void add_master_palettes() {
    const std::string lump = working_lump("palettes.bin");
    if (file_exists(lump))
        return;
    rpgfix("Upgrading Master Palette format...");
    if (file_exists(game_lump(".mas"))) {
        loadpalette(master_palette, 0);
    } else {
        debug("Warning: {} does not exist (which should never happen)", game_lump(".mas"));
        default_master_palette(master_palette);
    }
    require_written(savepalette(master_palette, 0), lump);
}

void add_menus() {
    const std::string items = working_lump("menuitem.bin");
    if (file_exists(items))
        return;
    rpgfix("Creating default menu file...");
    change_lumps({items, working_lump("menus.bin")},
                 [] { return SaveMenuData(game_menu_files(), default_main_menu(), 0); });
}

void resize_npc_definitions() {
    if (getbinsize(RecordKind::npc_definition) >= curbinsize(RecordKind::npc_definition))
        return;
    // The player has been told of missing map lumps, and chose to go on.
    LumpList lumps = map_lumps(MapLump::npc_definitions);
    std::erase_if(lumps, [](const std::string& lump) { return !file_exists(lump); });
    resize_records(lumps, RecordKind::npc_definition, bsave_header_size);
}

void add_ui_colors() {
    const std::string lump = working_lump("uicolors.bin");
    const std::int64_t held = file_size(lump) / max_int(getbinsize(RecordKind::ui_colors), 1);
    if (held > gen[gen_word::last_master_palette])
        return;
    rpgfix("Adding default UI colors...");
    UIColors colors{};
    OldDefaultUIColors(colors);
    change_records(lump, gen[gen_word::last_master_palette],
                   [&](int palette) { return palette < held || SaveUIColors(colors, palette); });
}

void convert_password() {
    const int form = gen[gen_word::password_form];
    if (form == pw3_password_form) {
        rpgfix("Updating PW3 password storage format");
        store_password(read_password_pw3());
    } else if (form < pw3_password_form) {
        rpgfix("Updating PW2 password storage format");
        store_password(read_password_pw2());
        std::fill(&gen[gen_word::pw2_bits], &gen[gen_word::pw2_end + 1], 0);
    }
}

} // namespace

void complete_lumps(std::span<int> font) {
    add_short_name();
    add_font(font);
    add_vehicles();
    spell_out_size_table();
    add_attack_extensions();
    add_song_names();
    gen[gen_word::master_palette] = max_int(gen[gen_word::master_palette], 0);
    add_master_palettes();
    require_written(write_legacy_mas(), game_lump(".mas"));
    if (!file_exists(game_lump(".stf")))
        touch_file(game_lump(".stf"));

    resize_records({working_lump("attack.bin")}, RecordKind::attack);
    resize_records({game_lump(".stf")}, RecordKind::shop_stuff);
    resize_records({working_lump("songdata.bin")}, RecordKind::song_name);
    resize_records({working_lump("sfxdata.bin")}, RecordKind::sound_name);
    resize_records({game_lump(".map")}, RecordKind::map_header);
    resize_records({working_lump("menus.bin")}, RecordKind::menu);
    resize_records({working_lump("menuitem.bin")}, RecordKind::menu_item);
    add_menus();
    resize_records({working_lump("uicolors.bin")}, RecordKind::ui_colors);
    resize_records({game_lump(".say")}, RecordKind::text_box);
    resize_records({game_lump(".dt0")}, RecordKind::hero);
    resize_records({game_lump(".dt1")}, RecordKind::enemy);
    resize_records({game_lump(".itm")}, RecordKind::item);
    resize_npc_definitions();

    add_ui_colors();
    convert_password();
}
