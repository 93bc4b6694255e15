/*
 * Writes the colour schemes, palettes, tilesets, backdrops and sprites of a game definition, and
 * keeps the matching counts in the global gen. Most lists go through write_records, which hands
 * each entry and its number to a callback and returns the last number. Tilesets and backdrops both
 * end up as full pages in save_picture, while sprites and palettes are gathered in a string and
 * written as one lump.
 */
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/records.h"
#include "game_builder/lump_writers.h"
#include "gamedata/default_palettes.h"
#include "gamedata/master_palettes.h"
#include "gamedata/palette16_file.h"
#include "gamedata/tile_animation_file.h"
#include "gamedata/ui_colors_file.h"
#include "graphics/planar_pictures.h"

#include <fmt/core.h>

namespace {

void save_picture(std::string_view extension, const Artwork& picture, int number) {
    // Pasting onto a page of full size gives page_save the same dimensions for any picture. What a
    // small picture leaves uncovered stays colour 0.
    Artwork page = solid_artwork(picture_width, picture_height, 0);
    paste(page, picture, 0, 0);
    page_save(game_lump(extension), number,
              {.w = page.w, .h = page.h, .pitch = page.w, .image = page.pixels.data()});
}

void save_tileset(const TilesetDef& tileset, int number) {
    Artwork sheet = solid_artwork(picture_width, picture_height, 0);
    // Tiles fill the sheet row by row: the remainder gives the column and the quotient the row, so
    // tile number tileset_columns starts the second row.
    for (int tile = 0; tile < size_of(tileset.tiles); ++tile)
        paste(sheet, tileset.tiles[tile], tile % tileset_columns * tile_size,
              tile / tileset_columns * tile_size);
    save_picture(".til", sheet, number);
    savetanim(number, tileset.patterns);
}

// Column by column, two pixels to a byte, the upper one in the high half.
std::string packed_sprite(const SpriteDef& sprite, const SpriteTypeInfo& type) {
    const Artwork blank;
    std::string packed;
    for (int frame = 0; frame < type.frames; ++frame) {
        // A sprite with too few frames repeats them: with 2 given, frame 5 shows frame 5 % 2 = 1.
        // The test for empty also keeps the remainder from dividing by zero.
        const Artwork& picture =
            sprite.frames.empty() ? blank : sprite.frames[frame % size_of(sprite.frames)];
        // A pixel of colour 3 above one of colour 10 becomes 3 * 16 + 10 = 58.
        for (int x = 0; x < type.width; ++x)
            for (int y = 0; y < type.height; y += 2)
                packed += static_cast<char>(picture.at(x, y) << 4 | (picture.at(x, y + 1) & 0x0F));
    }
    return packed;
}

void write_sprites(const std::vector<SpriteDef>& sprites, int type) {
    std::string lump;
    std::vector<int> default_palettes;
    // Pixels and default palettes are collected in the same pass, so entry n of both belongs to
    // the same sprite.
    gen[sprite_types[type].count_index] = write_records(sprites, [&](const SpriteDef& sprite, int) {
        lump += packed_sprite(sprite, sprite_types[type]);
        default_palettes.push_back(sprite.default_palette);
    });
    write_whole_file(game_lump(fmt::format(".pt{}", type)), lump);
    save_default_palettes(type, default_palettes);
}

void write_palettes(const std::vector<Palette16>& palettes) {
    std::string records;
    gen[gen_word::last_palette16] = write_records(palettes, [&](const Palette16& palette, int) {
        records.append(palette.col.begin(), palette.col.end());
    });
    // The header holds the last palette's number, so it can only be built after the records,
    // though it goes in front of them.
    const std::array<int, palette16_record_words> header{palette16_file_signature,
                                                         gen[gen_word::last_palette16]};
    write_whole_file(game_lump(".pal"), encode_words(header) + records);
}

void save_color_scheme(const ColorScheme& scheme, int number) {
    // Each scheme overwrites this word, which leaves the number of the last one saved.
    gen[gen_word::last_master_palette] = number;
    savepalette(scheme.palette, number);
    SaveUIColors(scheme.ui_colors, number);
}

} // namespace

void write_picture_lumps(const GameDef& game) {
    write_records(game.color_schemes, save_color_scheme);
    write_legacy_mas();
    write_palettes(game.palettes);
    gen[gen_word::last_tileset] = write_records(game.tilesets, save_tileset);
    // This word holds a count and not a last number, hence the 1: a last backdrop numbered 2 makes
    // 3.
    gen[gen_word::backdrop_count] = 1 + write_records(game.backdrops, [](const Artwork& picture, int n) {
                                        save_picture(".mxs", picture, n);
                                    });
    for (int type = 0; type < size_of(sprite_types); ++type)
        write_sprites(game.sprites[type], type);
}
