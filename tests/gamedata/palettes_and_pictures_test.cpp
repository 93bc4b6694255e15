#include "foundation/game_paths.h"
#include "gamedata/default_palettes.h"
#include "gamedata/general_data.h"
#include "gamedata/map_picture.h"
#include "gamedata/master_palettes.h"
#include "gamedata/palette16_file.h"
#include "gamedata/tile_animation_file.h"
#include "graphics/sprite_types.h"
#include "support/fake_backend.h"
#include "support/old_game.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

int first_word_of_palette(int palette, int sprite_type = -1, int sprite = 0) {
    std::vector<int> two_slots(16, 99);
    pal16_read(two_slots, 1, palette, sprite_type, sprite);
    return two_slots[8];
}

// Pixel x, y of tile t has colour t + x, except that tile 1 is transparent below its top row.
TilesetData numbered_tiles() {
    TilesetData tileset{.tiles = frame_create(20, 3200)};
    for (int y = 0; y < 3200; ++y)
        for (int x = 0; x < 20; ++x)
            tileset.tiles->row(y)[x] = y / 20 == 1 && y > 20 ? 0 : y / 20 + x;
    return tileset;
}

TileMap filled_layer(int wide, int high, int tile, int layernum = 0) {
    return {wide, high, std::vector<std::uint8_t>(wide * high, tile), layernum};
}

TEST(Palette16File, GrowsByBlankPalettesAndKnowsDefaults) {
    open_empty_game();
    put_file(game_lump(".pal"), sparse_words(32, {{0, 4444}, {1, 1}, {16, 7}, {24, 9}}));
    EXPECT_EQ(first_word_of_palette(1), 7);
    EXPECT_EQ(first_word_of_palette(2), 0);
    EXPECT_EQ(first_word_of_palette(-1, 0, 1), 0);
    put_file(working_lump("defpal0.bin"), word_bytes({0, 1}));
    EXPECT_EQ(first_word_of_palette(-1, 0, 1), 7);

    pal16_write(Palette16Record{5}, 0, 3);
    pal16_write(Palette16Record{6}, 0, 0);
    EXPECT_EQ(file_content(game_lump(".pal")),
              sparse_words(40, {{0, 4444}, {1, 3}, {8, 6}, {16, 7}, {32, 5}}));
}

TEST(Palette16File, ReadsTheOldLayout) {
    open_empty_game();
    put_file(game_lump(".pal"), with_bsave_header(sparse_words(808, {{0, 3}, {792, 4}, {800, 5}})));
    EXPECT_EQ(first_word_of_palette(99), 4);
    EXPECT_EQ(first_word_of_palette(100), 0);
    EXPECT_EQ(first_word_of_palette(-1), 0);
}

TEST(MasterPalettes, FollowTheSizesInTheirHeader) {
    open_empty_game();
    const std::string path = working_lump("palettes.bin");
    put_file(path, word_bytes({4, 1024}));
    MasterPalette palette{rgb(1, 2, 3)};
    EXPECT_TRUE(savepalette(palette, 2));
    EXPECT_EQ(file_content(path).substr(2052), bytes({1, 2, 3}) + std::string(1021, '\0'));

    palette[0].spare = 9;
    loadpalette(palette, 3);
    EXPECT_EQ(pack_color(palette[0]), 0x09000000U);
    loadpalette(palette, 2);
    EXPECT_EQ(pack_color(palette[0]), 0x09010203U);
    EXPECT_EQ(loadpalette(palette, -3), 0);
    EXPECT_THAT(logged(), HasSubstr("loadpalette: invalid palnum -3"));

    put_file(path, word_bytes({-4, 700}));
    EXPECT_FALSE(savepalette(palette, 1));
    EXPECT_EQ(file_content(path).size(), 4U);
    loadpalette(palette, 0);
    EXPECT_EQ(palette[0].red, 0);
}

TEST(DefaultPalettes, AreRebuiltFromTheLastUseWhenThereIsNoFile) {
    open_empty_game();
    put_file(game_lump(".dt0"), sparse_words(318, {{17, 1}, {18, 6}, {19, 2}, {20, 5}}));
    put_file(game_lump(".n00"), with_bsave_header(sparse_words(30, {{0, 2}, {1, 9}, {15, 3}, {16, 8}})));
    put_file(game_lump(".dt1"), sparse_words(160, {{54, 4}, {55, 2}}));
    const auto table_of = [](int type) {
        std::array<int, 3> table{-1, -1, -1};
        load_default_palettes(type, table);
        return table;
    };
    EXPECT_THAT(table_of(sprite_type::hero), ElementsAre(0, 6, 0));
    EXPECT_THAT(table_of(sprite_type::walkabout), ElementsAre(0, 0, 9));
    EXPECT_THAT(table_of(sprite_type::large_enemy), ElementsAre(4, 0, 0));
    EXPECT_THAT(table_of(sprite_type::small_enemy), ElementsAre(0, 0, 0));
    EXPECT_EQ(get_default_palette(sprite_type::hero, 1), -1);

    save_default_palettes(sprite_type::hero, std::array{3, 7});
    EXPECT_THAT(table_of(sprite_type::hero), ElementsAre(3, 7, 0));
    EXPECT_EQ(get_default_palette(sprite_type::hero, 1), 7);
    EXPECT_EQ(get_default_palette(sprite_type::hero, 10), 0);
    EXPECT_EQ(get_default_palette(sprite_type::hero, -1), 0);
}

TEST(TileAnimations, AreBlankPastTheEndOfTheLump) {
    open_empty_game();
    put_file(game_lump(".tap"), sparse_words(80, {{60, 112}, {61, -5}, {70, 6}, {79, 2}}));
    TileAnimPatterns patterns{};
    loadtanim(1, patterns);
    EXPECT_EQ(patterns[1].first_tile, 112);
    EXPECT_EQ(patterns[1].stop_condition, -5);
    EXPECT_EQ(patterns[1].ops[8], TileAnimOp::if_tag);
    EXPECT_EQ(patterns[1].arguments[8], 2);
    loadtanim(2, patterns);
    EXPECT_EQ(patterns[1].first_tile, 0);
}

TEST(MapPictures, FitThePage) {
    start_fake_graphics();
    const TilesetData tileset = numbered_tiles();
    const MapPicture picture = map_picture_layer(filled_layer(64, 40, 0), tileset);
    EXPECT_THAT((std::array{picture.zoom, picture.frame->w, picture.frame->h}), ElementsAre(5, 320, 200));
    EXPECT_THAT(picture.frame->row(0)[7], testing::AllOf(testing::Ge(8), testing::Lt(12)));
    EXPECT_EQ(map_picture_layer(filled_layer(5, 5, 0), tileset).zoom, 20);
    EXPECT_EQ(map_picture_layer(filled_layer(400, 5, 0), tileset).zoom, 1);
    EXPECT_FALSE(map_picture_layer(TileMap{}, tileset).frame);
}

TEST(MapPictures, ShowTheTopmostOpaquePixelOfTheAnimatedTiles) {
    TilesetData tileset = numbered_tiles();
    tileset.states[0].offset = -1;
    std::array layers{filled_layer(2, 1, 160), filled_layer(2, 1, 0, 1)};
    layers[1].data[1] = 1;
    const FrameRef picture =
        map_picture(layers, std::array<const TilesetData*, 2>{&tileset, &tileset}, 20).frame;
    EXPECT_EQ(picture->row(0)[3], 159 + 3);
    EXPECT_EQ(picture->row(0)[23], 1 + 3);
    EXPECT_EQ(picture->row(1)[23], 159 + 3);
}

} // namespace
