/*
 * Builds a small game in memory, writes it as one archive, unpacks that and reads it back through
 * the ordinary loaders, so that writer and loaders are held to the same formats. The numbers
 * returned by add are kept and used later to look the records up.
 */
#include "foundation/bsave.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/lump_archive.h"
#include "game_builder/game_writer.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "gamedata/global_texts.h"
#include "gamedata/lump_paths.h"
#include "gamedata/record_names.h"
#include "gamedata/tile_map_file.h"
#include "graphics/sprite_files.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

TEST(GameBuilder, WritesAnArchiveThatTheLoadersReadBack) {
    // The checks below follow from the places in this text: '@' in column 1 gives start_x 1, '#'
    // at the origin gives walls all round, and '0' in column 1 of row 1 gives door 0 at tile (1,
    // 1).
    GameDef game = starter_game({"#@.a", "~0"});
    game.maps[0].name = "Yard";
    game.element_names = {"Fire"};
    const int box = add(game.text_boxes, text_box_saying("Hello\nthere"));
    const int shop =
        add(game.shops, {shop_offering("Store", {ShopOption::buy}), {{.name = "Stick", .price = 5}}});
    const int weapon = add(game.sprites[sprite_type::weapon], {.frames = {artwork_from_text({".1", "f."})}});
    const std::string archive = write_game(game, "small.rpg");

    // Both paths have to point into the new folder before anything is unpacked or loaded, since
    // game_lump and working_lump build on them. The gen words come next, before the loaders that
    // depend on them.
    working_folder = scratch_path("unpacked");
    game_base = working_lump("game");
    makedir(working_folder);
    unlumpfile_all(archive, working_folder);
    bsave_format_load(game_lump(".gen"), gen, "");
    load_global_texts();

    EXPECT_EQ(gen[gen_word::start_x], 1);
    EXPECT_EQ(loadherodata(0), game.heroes[0]);
    EXPECT_EQ(LoadTextBox(box).lines[1], "there");
    EXPECT_EQ(load_shop_stuff(shop)[0].price, 5);
    EXPECT_EQ(readblock(LoadTilemap(map_lump_path(0, MapLump::pass)), 0, 0), all_walls);
    EXPECT_EQ(LoadDoors(game_lump(".dox"), 0).value()[0], door_at_tile(1, 1));
    // Artwork characters are hexadecimal digits, so the 'f' that starts the second row comes back
    // as colour 15.
    EXPECT_EQ(frame_load(sprite_type::weapon, weapon).at(1)->row(1)[0], 15);
    EXPECT_EQ(tileset_fetch(0)->row(17 * tile_size)[0], 18);
    EXPECT_EQ(map_name(0), "Yard");
    EXPECT_EQ(load_browse_text(""), "A Small Game");
    EXPECT_EQ(element_names()[0], "Fire");
    EXPECT_EQ(global_text(Text::has_no_spells), "has no spells");
    EXPECT_EQ(logged(), "");
}
