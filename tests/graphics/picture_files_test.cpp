/*
 * Checks the loading, caching and saving of pictures against small files that the tests write into
 * a scratch folder. The helpers at the top give a frame or palette a colour that follows from its
 * number, so a wrong offset shows up as a wrong colour. Several tests rewrite a file between two
 * loads to tell a cached object from one read afresh. The screenshot tests press a key through a
 * fake backend and then compare the names and contents left in the folder. Game paths, caches,
 * hooks and pages are global state, so the order of steps within a test matters.
 */
#include "foundation/files.h"
#include "foundation/folder_transaction.h"
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "graphics/backends/backend_table.h"
#include "graphics/bmp.h"
#include "graphics/font.h"
#include "graphics/hooks.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/pictures.h"
#include "graphics/planar_pictures.h"
#include "graphics/primitives.h"
#include "graphics/record_buffer.h"
#include "graphics/sprite_animation.h"
#include "graphics/sprite_cache.h"
#include "graphics/sprite_files.h"
#include "graphics/sprite_types.h"
#include "graphics/text.h"
#include "support/fake_backend.h"
#include "support/scratch.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

void put_lump(std::string_view extension, std::string_view content) {
    game_base = scratch_path("game");
    put_file(game_lump(extension), content);
}

// One walkabout whose frame n is filled with colour `first_color` + n.
void put_walkabout(int first_color) {
    std::string record;
    // A frame is 20 by 20 pixels at two pixels a byte, hence 200 bytes. Multiplying by 0x11 puts
    // the colour into both halves of the byte, 3 becoming 0x33, which works only while first_color
    // + 7 is at most 15.
    for (int frame = 0; frame < 8; ++frame)
        record.append(200, static_cast<char>((first_color + frame) * 0x11));
    put_lump(".pt4", record);
}

// Palette n is filled with colour `first_color` + n.
void put_palettes(int count, int first_color) {
    // The header is eight words, 16 bytes. Its second word is the number of the last palette and
    // not the count, so 11 palettes store 10.
    std::string lump = word_bytes({4444, count - 1, 0, 0, 0, 0, 0, 0});
    for (int n = 0; n < count; ++n)
        lump.append(palette16_size, static_cast<char>(first_color + n));
    put_lump(".pal", lump);
}

TEST(SpriteFiles, HoldColumnsOfNibblesAndReadZerosPastTheEnd) {
    // A 2 by 4 frame takes 4 bytes and a record of two frames 8, so record 1 starts after the
    // filler. The nibbles run down a column first: 0x12 and 0x34 are the left column 1, 2, 3, 4.
    // Frame 1 has just the byte 0x9A, and the rest reads as zero.
    put_file("s", std::string(8, '\xFF') + bytes({0x12, 0x34, 0x56, 0x78, 0x9A}));
    const FrameRef frames = sprites("s", 1, 2, 2, 4);
    EXPECT_EQ(rows_of(*frames.at(0)), (Rows{"15", "26", "37", "48"}));
    EXPECT_EQ(rows_of(*frames.at(1)), (Rows{"9.", "a.", "..", ".."}));
    EXPECT_FALSE(sprites("missing", 0, 1, 2, 2));
    EXPECT_EQ(logged(), "");

    // Keys are the type times 1'000'000 plus the record, as the 4000000 of walkabout 0 shows, so a
    // record of 1'000'000 would collide with the next type.
    for (const auto& [type, record] : {std::pair{9, 0}, {-1, 0}, {0, -1}, {0, 1'000'000}}) {
        EXPECT_FALSE(frame_load(type, record));
        EXPECT_THAT(take_log(),
                    HasSubstr(fmt::format("frame_load: invalid ptno={} and rec={}", type, record)));
    }
}

TEST(SpriteCache, KeepsReleasedSpritesUntilTheGameEnds) {
    put_walkabout(1);
    // The reference dies at the end of this statement and only the cache keeps the frame, so the
    // equal pointer below proves a hit although the file has changed. The count of 2 is the cache
    // plus `held`.
    const Frame* first_load = frame_load(sprite_type::walkabout, 0).get();
    put_walkabout(2);
    const FrameRef held = frame_load(sprite_type::walkabout, 0);
    EXPECT_EQ(held.get(), first_load);
    EXPECT_EQ(held.refcount(), 2);

    sprite_empty_cache();
    EXPECT_THAT(logged(), HasSubstr("warning: leaked sprite 4000000 with 2 references"));
    // The emptied cache has to read the file again and finds colour 2, while `held` still owns the
    // first picture, whose frame 7 has colour 1 + 7 = 8.
    EXPECT_EQ(frame_load(sprite_type::walkabout, 0)->image[0], 2);
    EXPECT_EQ(held.at(7)->image[0], 8);
    EXPECT_EQ(held.refcount(), 1);
}

TEST(SpriteCache, DropsLargeUnusedEntriesFirst) {
    // The key of each entry is its cost.
    const auto add_and_release = [](int cost) { sprcache_add(cost, frame_create(4096, cost - 1)); };
    for (const int cost : {16, 4, 1, 5})
        add_and_release(cost);
    sprcache_dump();
    EXPECT_THAT(take_log(), ContainsRegex("used units = 26/256.*\n1 cost.*\n5 cost.*\n4 cost.*\n16 cost"));

    const FrameRef held = sprcache_find(4);
    // 26 + 240 units would be 266 of 256. Dropping entry 16 brings that to 250, so entry 5 can
    // stay. The later entry of 300 exceeds the whole cache and is not kept, and entry 4 survives
    // because it is held.
    add_and_release(240);
    EXPECT_FALSE(sprcache_find(16));
    EXPECT_TRUE(sprcache_find(5));
    add_and_release(300);
    EXPECT_FALSE(sprcache_find(300));
    EXPECT_EQ(sprcache_find(4), held);
    EXPECT_EQ(logged(), "");
}

TEST(Tilesets, AreCutFromPicturesAndBlankWhenMissing) {
    put_lump(".til", "");
    const FrameRef page = frame_create(picture_width, picture_height);
    // Pixel (43, 24) lies in column 2 of tile row 1, which is tile 1 * 16 + 2 = 18 at offset (3,
    // 4). The tileset stacks its tiles in one column, so the same pixel is looked up at y = 18 *
    // 20 + 4.
    frame_putpixel(*page, 2 * 20 + 3, 20 + 4, 7);
    ASSERT_TRUE(page_save(game_lump(".til"), 1, *page));

    const FrameRef tiles = tileset_fetch(1);
    EXPECT_EQ(frame_readpixel(*tiles, 3, 18 * 20 + 4), 7);
    for (const int missing : {2, -1})
        EXPECT_EQ(count_color(*tileset_fetch(missing), 0), picture_bytes);

    // Tileset 1 is still referenced by `tiles` and must survive the purge with a message. The
    // blank one made for number 2 was released at once and goes.
    tileset_purgecache();
    EXPECT_THAT(logged(), HasSubstr("could not purge tileset 100000001"));
    EXPECT_EQ(tileset_fetch(1), tiles);
    EXPECT_FALSE(sprcache_find(first_tileset_key + 2));
}

TEST(Palettes, ComeFromEitherLayoutOrTheSpritesDefault) {
    put_palettes(11, 100);
    EXPECT_EQ(palette16_get(10)->col[15], 110);
    // Asking for the default is no error and logs nothing, unlike number 11, which is one past the
    // last palette.
    EXPECT_FALSE(palette16_get(default_palette));
    EXPECT_EQ(logged(), "");
    EXPECT_FALSE(palette16_get(11));
    EXPECT_THAT(logged(), HasSubstr("failed to load palette 11"));

    // No palette is given for the pair, so the hook decides: type 4 plus sprite 2 is palette 6.
    graphics_hooks.default_palette = [](int type, int sprite) { return type + sprite; };
    SpritePair pair;
    load_sprite_pair(pair, sprite_type::walkabout, 2);
    EXPECT_EQ(pair.palette, palette16_get(6));

    // The other layout has 7 bytes in front and no count, so palette 1 starts at byte 7 + 16 = 23.
    // The file ends after two of its colours and the third reads as 0.
    put_file("old.pal", std::string(7 + 16, 'x') + bytes({1, 2}));
    EXPECT_THAT(std::span(palette16_loadfile("old.pal", 1)->col).first(3), ElementsAre(1, 2, 0));
}

TEST(Palettes, ReloadInPlaceAndOutliveTheCache) {
    put_palettes(400, 1);
    const Palette16Ref held = palette16_get(0);
    // However many palettes are loaded after it, palette 0 must still be found by the reload, or
    // `held` would keep its old colours.
    for (int n = 1; n < 400; ++n)
        palette16_get(n);
    put_palettes(1, 2);
    palcache_reload(game_lump(".pal"), 0);
    EXPECT_EQ(held->col[0], 2);

    // Clearing cuts the tie between cache and holder: a new load makes another object with colour
    // 3, and the held one keeps 2.
    palcache_clear();
    put_palettes(1, 3);
    EXPECT_EQ(palette16_get(0)->col[0], 3);
    EXPECT_EQ(held->col[0], 2);
}

TEST(SpriteAnimations, WaitLoopAndDraw) {
    init_screen_pages();
    put_walkabout(1);
    SpriteAnimState state = spriteanim_create(sprite_type::walkabout, 0, default_palette).value();
    // The state was created before this, yet it sees the new animation because it shares the
    // sprite set with the cache.
    spriteset_of(sprite_type::walkabout, 0)
        ->animations.push_back({"hop",
                                {{AnimOpcode::frame, 3},
                                 {AnimOpcode::wait, 2},
                                 {AnimOpcode::frame, 5},
                                 {AnimOpcode::add_offset, 1, 0},
                                 {AnimOpcode::wait, 1}}});
    spriteanim_start(state, "hop", 2);
    std::vector<int> frames;
    // One step runs opcodes up to a wait, so frame 3 shows for two ticks and frame 5 for one, and
    // the count of 2 plays that twice.
    for (spriteanim_step(state); state.animation; spriteanim_step(state))
        frames.push_back(state.frame);
    EXPECT_THAT(frames, ElementsAre(3, 3, 5, 3, 3, 5));
    // Each of the two runs moved the sprite by 1, so it starts at x = 2, and frame 5 has colour 1
    // + 5 = 6.
    spriteanim_draw(state, 0, 0, 1, Blit::transparent, 0);
    EXPECT_EQ(rows_of(*page_frame(0), 0, 0, 4, 1), Rows{"..66"});
}

TEST(SpriteAnimations, StopWhenTheyAreFaulty) {
    put_walkabout(1);
    SpriteAnimState state = spriteanim_create(sprite_type::walkabout, 0, default_palette).value();
    state.set->animations = {{"negative", {{AnimOpcode::frame, -1}}},
                             {"unknown", {{AnimOpcode{9}}}},
                             {"restless", {{AnimOpcode::add_offset, 1, 0}}},
                             {"empty", {}}};
    for (const char* name : {"negative", "unknown", "restless", "empty", "absent"}) {
        spriteanim_start(state, name, 0);
        spriteanim_step(state);
        EXPECT_FALSE(state.animation) << name;
    }
    // "restless" never waits, so a single step would loop for ever. It is stopped after 40
    // opcodes, each of which moved the offset by 1, and starting another animation does not reset
    // that offset.
    EXPECT_EQ(state.offset_x, 40);
    EXPECT_THAT(logged(), ContainsRegex("illegal frame number -1.*bad animation opcode 9 in 'unknown'.*"
                                        "Could not find animation 'absent'"));
}

TEST(PlanarPictures, InterleaveFourPlanesAndRefuseWhatDoesNotFit) {
    std::string file(150'000, '\0');
    // Page 1, plane 2, row 3, byte 1. Four planes of 80 bytes a row interleave, so this is the
    // pixel x = 1 * 4 + 2 = 6, y = 3.
    file[64'000 + 2 * 16'000 + 3 * 80 + 1] = 9;
    put_file("p", file);
    const FrameRef wide = frame_create(400, 200);
    ASSERT_TRUE(loadpage("p", 1, *wide));
    EXPECT_EQ(frame_readpixel(*wide, 6, 3), 9);
    ASSERT_TRUE(page_save("copy", 0, *wide));
    EXPECT_TRUE(file_content("copy") == file.substr(64'000, 64'000));

    // Page 2 would need 192000 bytes. The refusal must come before anything is written, so the
    // frame still shows page 1.
    EXPECT_FALSE(loadpage("p", 2, *wide));
    EXPECT_EQ(frame_readpixel(*wide, 6, 3), 9);
    EXPECT_THAT(logged(), HasSubstr("loadpage: wanted page 2; p is only 150000 bytes"));
    EXPECT_FALSE(loadpage("p", -1));
    EXPECT_FALSE(loadpage("p", 0, *frame_create(320, 199)));
    EXPECT_FALSE(page_save("p", 0, *frame_create(319, 200)));
}

TEST(RecordBuffer, MovesWordsWithoutOverrunningAnything) {
    put_file("r", bytes({9, 9, 9, 9, 9, 0xFF, 0xFF, 1, 2, 0x80, 7}));
    std::array words{5, 5, 5, 5};
    setbuffer_define(words, 5);
    setbuffer_load("missing", 0);
    setbuffer_load("r", -1);
    EXPECT_THAT(words, ElementsAre(5, 5, 5, 5));
    // Record 1 is bytes 5 to 9. Two bytes make a signed word, the odd fifth byte fills a word of
    // its own, and the fourth word is not touched.
    setbuffer_load("r", 1);
    EXPECT_THAT(words, ElementsAre(-1, 0x201, 0x80, 5));
    EXPECT_TRUE(setbuffer_store("r", 0));
    EXPECT_EQ(file_content("r"), bytes({0xFF, 0xFF, 1, 2, 0x80, 0xFF, 0xFF, 1, 2, 0x80, 7}));

    // Now the record is longer than the buffer: 10 bytes against two words. Loading stops at the
    // second word and reads zeros past the end of the file, and storing pads the record with zeros
    // to its full length.
    setbuffer_define(std::span(words).first(2), 10);
    setbuffer_load("r", 1);
    EXPECT_THAT(words, ElementsAre(7, 0, 0x80, 5));
    EXPECT_TRUE(setbuffer_store("new", 0));
    EXPECT_EQ(file_content("new"), word_bytes({7, 0, 0, 0, 0}));
    EXPECT_FALSE(setbuffer_store("new", -1));
}

TEST(RecordBuffer, RunsThroughTheRowsOfAPage) {
    init_screen_pages();
    const int page = page_alloc(3, 3);
    put_file("r", bytes({1, 2, 3, 4, 5}));
    setbuffer_define({}, 5, page);
    setbuffer_load("r", 0, 0);
    // A record that starts in the last row has room for 3 of its 5 bytes, and the rest is dropped.
    setbuffer_load("r", 0, 2);
    EXPECT_EQ(rows_of(*page_frame(page)), (Rows{"123", "45.", "123"}));
    EXPECT_TRUE(setbuffer_store("r", 1, 1));
    EXPECT_EQ(file_content("r"), bytes({1, 2, 3, 4, 5, 4, 5, 0, 1, 2}));
}

// A file without a colour table.
void put_bmp(int w, int h, int bits, int compression, const std::string& pixels) {
    std::string file = "BM";
    // Thirteen fields of 4 bytes after the "BM" make the 54 bytes at which the pixels are said to
    // start. Two 16-bit fields share one entry: the plane count 1 is the low half and the bits per
    // pixel the high half.
    for (const int field : {0, 0, 54, 40, w, h, bits << 16 | 1, compression, 0, 0, 0, 0, 0})
        append_int32(file, field);
    put_file("t.bmp", file + pixels);
}

MasterPalette red_ramp() {
    MasterPalette palette;
    for (int i = 0; i < master_palette_size; ++i)
        palette[i] = rgb(i, 1, 2);
    return palette;
}

TEST(BmpFiles, AreWrittenBottomUpWithPaddedRows) {
    const FrameRef frame = picture({"12345", "6789a"});
    ASSERT_TRUE(bmp_save4("4.bmp", *frame, red_ramp(), {{200, 100}}));
    const std::string file = file_content("4.bmp");
    // The pixels start at 54 + 16 * 4 = 118, and two rows of 3 bytes padded to 4 give 126 in
    // total. Colours are stored as blue, green, red, so master colour 200 becomes 2, 1, 200.
    EXPECT_EQ(file.substr(0, 62), "BM" + word_bytes({126, 0, 0, 0, 118, 0,    40, 0,    5, 0, 2, 0, 1,
                                                     4,   0, 0, 8, 0,   2834, 0,  2834, 0, 0, 0, 0, 0}) +
                                      bytes({2, 1, 200, 0, 2, 1, 100, 0}));
    EXPECT_EQ(file.substr(118), bytes({0x67, 0x89, 0xA0, 0, 0x12, 0x34, 0x50, 0}));
    ASSERT_TRUE(bmp_save8("8.bmp", *frame, red_ramp()));
    EXPECT_EQ(file_content("8.bmp").substr(1078), bytes({6, 7, 8, 9, 10, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}));

    EXPECT_EQ(rows_of(*bmp_load_indexed("4.bmp")), rows_of(*frame));
    EXPECT_EQ(rows_of(*bmp_load_indexed("8.bmp")), rows_of(*frame));
    EXPECT_EQ(bmp_bitdepth("8.bmp").value().bits, 8);
    EXPECT_FALSE(bmp_save8("no/such/folder.bmp", *frame, red_ramp()));

    std::array words{-1, 0x0033, -1};
    // Writing starts at word 1 and ends with the span. The 4-bit file puts its first match, 200,
    // into the high byte and keeps the low byte 0x33, whereas the 8-bit file replaces whole words.
    bmp_palette_to_master("4.bmp", red_ramp(), words, 1);
    EXPECT_THAT(words, ElementsAre(-1, 200 << 8 | 0x33, 100));
    bmp_palette_to_master("8.bmp", red_ramp(), words, 1);
    EXPECT_THAT(words, ElementsAre(-1, 0, 1));
}

TEST(BmpFiles, RunLengthCodesStayInsideThePicture) {
    // Five literal pixels and a run of 200 cut off at the right edge make the bottom row. After
    // the line end, a jump by (2, 1) skips the middle row and three pixels of 0x89 give 8, 9, 8.
    // The jump by (255, 255) leaves the picture, so the last run draws nothing.
    put_bmp(6, 3, 4, 2, bytes({0, 5, 0x12, 0x34, 0x50, 0, 200, 0x67, 0,   0, 0,
                               2, 2, 1,    3,    0x89, 0, 2,   255,  255, 9, 0xFF}));
    EXPECT_EQ(rows_of(*bmp_load_indexed("t.bmp")), (Rows{"..898.", "......", "123456"}));
}

TEST(BmpFiles, TrueColorTakesTheFirstNearestColor) {
    MasterPalette palette = red_ramp();
    palette[9] = palette[3];
    // The first pixel is equally near to the twins 3 and 9 and takes 3. The second has red 9,
    // which the palette now lacks, so 8 and 10 tie and 8 wins.
    put_bmp(2, 1, 24, 0, bytes({0, 0, 3, 2, 1, 9}));
    EXPECT_EQ(rows_of(*bmp_load24("t.bmp", palette)), Rows{"38"});
    EXPECT_FALSE(bmp_load_indexed("t.bmp"));
    EXPECT_FALSE(bmp_loadpalette("t.bmp", palette));

    put_bmp(16, 16, 24, 0, bytes({0, 0, 0, 1, 2, 3}) + std::string(768 - 6, '\0'));
    ASSERT_TRUE(bmp_loadpalette("t.bmp", palette));
    // Rows are stored bottom up, so the second pixel of the file belongs to row 15, column 1.
    EXPECT_EQ(palette[15 * 16 + 1], rgb(3, 2, 1));
}

TEST(BmpFiles, WithImpossibleSizesAreRefused) {
    // The file has 8 bytes of pixels, so 4 by 3 is just too large, and the last pair would
    // overflow a 32-bit product.
    for (const auto& [w, h] : {std::pair{-1, 1}, {1, -1}, {0, 0}, {4, 3}, {0x7FFFFFFF, 0x7FFFFFFF}}) {
        put_bmp(w, h, 8, 0, std::string(8, '\1'));
        EXPECT_FALSE(bmp_load_indexed("t.bmp"));
        EXPECT_THAT(take_log(), HasSubstr("cannot hold a picture"));
    }
    // The length of a run-length file says nothing about its size, but 3'600'000'000 pixels exceed
    // a 32-bit int.
    put_bmp(60'000, 60'000, 4, 2, "");
    EXPECT_FALSE(bmp_load_indexed("t.bmp"));
    put_file("t.bmp", "text");
    EXPECT_FALSE(bmp_bitdepth("t.bmp"));
}

TEST(PictureFonts, TakeMissingCharactersFromTheFallback) {
    RawFont raw{};
    // A character takes four entries, and bit 0 of the first is its top left pixel.
    raw[4 * 'i'] = 1;
    fonts_setdefault(raw);
    makedir("testfont");
    bmp_save8("testfont/65.bmp", *picture({"1.1", ".1."}), {});

    Font font;
    font_loadbmps(font, &fonts[plain_font]);
    const FrameRef frame = frame_create(5, 2);
    text_draw(*frame, "Ai", 0, 0, font, {{0, 7}});
    EXPECT_EQ(rows_of(*frame), (Rows{"7.77.", ".7..."}));

    font_loadbmps(font, nullptr);
    EXPECT_FALSE(font.layer[Font::body]);
    EXPECT_THAT(logged(), HasSubstr("font_loadbmps: fallback font not provided"));
}

// The final poll lets the key handling see the release, which ends a press or a series.
void hold_screenshot_key(int ticks) {
    hold_key(Key::f12);
    for (int tick = 0; tick < ticks; ++tick)
        pollkeys();
    release_key(Key::f12);
    pollkeys();
}

TEST(Screenshots, AShortPressTakesOneAndALongOneTakesEveryTick) {
    start_fake_graphics();
    temp_folder = scratch_path("temp/");
    // A number counts as taken by a picture with either extension in either case, but not by a
    // text file, so the first free one is 2.
    put_file("veldtarn0000.bmp", "kept");
    put_file("VELDTARN0001.PNG", "kept");
    put_file("veldtarn0002.txt", "no picture");
    page_fill(vpage, 5);

    hold_screenshot_key(4);
    EXPECT_THAT(find_files(".", "veldtarn*"),
                ElementsAre("VELDTARN0001.PNG", "veldtarn0000.bmp", "veldtarn0002.bmp", "veldtarn0002.txt"));
    EXPECT_EQ(count_color(*bmp_load_indexed("veldtarn0002.bmp"), 5), picture_bytes);

    game_file = "/games/quest.rpg";
    hold_screenshot_key(10);
    EXPECT_EQ(find_files(".", "quest000?.bmp").size(), 10U);
    EXPECT_THAT(find_files(temp_folder, ""), ElementsAre());
}

TEST(Screenshots, StopWhenEveryNumberIsTaken) {
    start_fake_graphics();
    for (int n = 0; n < 10'000; ++n)
        put_file(fmt::format("veldtarn{:04}.bmp", n), "");
    hold_screenshot_key(1);
    EXPECT_EQ(find_files(".", "*.bmp").size(), 10'000U);
    EXPECT_EQ(file_size("veldtarn9999.bmp"), 0);
}

constexpr std::string_view other_runs_picture = "another run's picture";

// Compared as a truth, since a failure would otherwise print a whole picture.
bool holds_other_runs_picture(const std::string& file) {
    return file_content(file) == other_runs_picture;
}

bool is_this_runs_shot(const std::string& file) {
    // Text is no BMP file and loads as an empty reference, which has to be tested before it is
    // dereferenced.
    const FrameRef picture = bmp_load_indexed(file);
    return picture && count_color(*picture, 5) == picture_bytes;
}

// Runs that share a folder may choose one name at the same moment.
TEST(Screenshots, NeverReplaceAFileThatAnotherRunPutUnderTheChosenName) {
    start_fake_graphics();
    temp_folder = scratch_path("temp/");
    page_fill(vpage, 5);

    // Another run writes a tap's name just before this one does.
    at_file_change = [] {
        // The hook disarms itself before it writes, so the collision happens once and its own
        // write cannot set it off again.
        at_file_change = nullptr;
        put_file("veldtarn0000.bmp", other_runs_picture);
    };
    hold_screenshot_key(1);
    EXPECT_THAT(find_files(".", "veldtarn*"), ElementsAre("veldtarn0000.bmp", "veldtarn0001.bmp"));
    EXPECT_TRUE(holds_other_runs_picture("veldtarn0000.bmp"));
    EXPECT_TRUE(is_this_runs_shot("veldtarn0001.bmp"));

    // And the name of a shot of a series that waits in the temporary folder for the key to repeat.
    game_file = "/games/quest.rpg";
    constexpr int ticks = 12;
    hold_key(Key::f12);
    pollkeys();
    pollkeys();
    // The name is taken while the second shot still waits, so that shot must move on to a free
    // number: 12 shots and the foreign file make 13.
    put_file("quest0001.bmp", other_runs_picture);
    for (int tick = 2; tick < ticks; ++tick)
        pollkeys();
    release_key(Key::f12);
    pollkeys();
    const std::vector<std::string> files = find_files(".", "quest*");
    ASSERT_EQ(files.size(), ticks + 1U);
    EXPECT_TRUE(holds_other_runs_picture("quest0001.bmp"));
    for (const std::string& file : files)
        EXPECT_EQ(is_this_runs_shot(file), file != "quest0001.bmp") << file;
    EXPECT_THAT(find_files(temp_folder, ""), ElementsAre());
}

TEST(Screenshots, KeepTheFormatOfABackendThatSavesThemItself) {
    start_fake_graphics();
    temp_folder = scratch_path("temp/");
    // The backend appends its own extension to the stem, so the name can be settled only after the
    // file exists.
    gfx_backend_procs.gfx_screenshot = [](const char* stem) {
        put_file(std::string(stem) + ".png", "png");
        return 1;
    };
    put_file("veldtarn0000.png", other_runs_picture);
    at_file_change = [] {
        at_file_change = nullptr;
        put_file("veldtarn0001.png", other_runs_picture);
    };
    hold_screenshot_key(1);
    EXPECT_THAT(find_files(".", "veldtarn*"),
                ElementsAre("veldtarn0000.png", "veldtarn0001.png", "veldtarn0002.png"));
    EXPECT_TRUE(holds_other_runs_picture("veldtarn0001.png"));
    EXPECT_EQ(file_content("veldtarn0002.png"), "png");
    EXPECT_THAT(find_files(temp_folder, ""), ElementsAre());
}

} // namespace
