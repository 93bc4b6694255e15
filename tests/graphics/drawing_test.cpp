/*
 * Tests drawing on small frames, mostly by comparing the result as rows of text with one hex digit
 * for a pixel and a dot for colour 0 or a masked pixel. It goes from frames and blits through
 * clipping, shapes, map layers and packed pictures to text and dissolves. Pages, the clip
 * rectangle, fonts and interface colours are shared by the whole program, so tests set the ones
 * they depend on before they draw.
 */
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "graphics/clip.h"
#include "graphics/dissolve.h"
#include "graphics/font.h"
#include "graphics/frame_blit.h"
#include "graphics/map_layer.h"
#include "graphics/packed_pictures.h"
#include "graphics/pages.h"
#include "graphics/pictures.h"
#include "graphics/primitives.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numbers>
#include <set>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TEST(Frames, ViewsAreCutToFitAndKeepTheirPixelsAlive) {
    FrameRef base = picture({"1234", "5678", "9abc"});
    const FrameRef outer = frame_subview(*base, 1, -1, 9, 3);
    const FrameRef inner = frame_subview(*outer, 1, 1, 2, 5);
    // The base counts itself and both views: a view of a view holds the base, not the view
    // between, whose count stays 1. That is why the pixels survive the release below.
    EXPECT_EQ(base.refcount(), 3);
    EXPECT_EQ(outer.refcount(), 1);
    // A view that misses the base in one direction is empty in both. The extreme numbers must not
    // overflow while they are cut.
    EXPECT_EQ(frame_subview(*base, 4, 0, 2, 2)->h, 0);
    EXPECT_EQ(frame_subview(*base, int32_min, 0, int32_min, 2)->w, 0);

    frame_release(base);
    EXPECT_EQ(rows_of(*outer), (Rows{"234", "678"}));
    EXPECT_EQ(rows_of(*inner), (Rows{"78"}));
}

TEST(Frames, ViewsFlipCloneAndFillOnlyTheirOwnRectangle) {
    const FrameRef base = picture({"1234", "5678", "9abc"});
    const FrameRef view = frame_subview(*base, 1, 0, 2, 2);
    // Flipping in place reaches the base through the view: 23 over 67 becomes 76 over 32, and the
    // columns and the row around it stay as they are.
    frame_hflip(*view);
    frame_vflip(*view);
    EXPECT_EQ(rows_of(*base), (Rows{"1764", "5328", "9abc"}));
    EXPECT_EQ(rows_of(*frame_clone(view.get())), (Rows{"76", "32"}));
    frame_fillcolor(*view, 15);
    EXPECT_EQ(rows_of(*base), (Rows{"1ff4", "5ff8", "9abc"}));
}

TEST(Frames, TurnWithTheirMasks) {
    const FrameRef frame = frame_clone(picture({"123", "456"}).get(), {.with_mask = true});
    // Masks the 1 at the top left. The dot must travel with that pixel, to the top right when
    // turned clockwise and to the bottom left the other way.
    frame->mask[0] = 0;
    EXPECT_EQ(rows_of(*frame_rotate_cw(frame.get())), (Rows{"4.", "52", "63"}));
    EXPECT_EQ(rows_of(*frame_rotate_ccw(frame.get())), (Rows{"36", "25", ".4"}));
    frame_hflip(*frame);
    frame_vflip(*frame);
    EXPECT_EQ(rows_of(*frame), (Rows{"654", "32."}));
}

TEST(Frames, MisuseIsLoggedAndChangesNothing) {
    const FrameRef frame = picture({"12"});
    const FrameRef second_holder = frame_addref(frame.get());
    // Refused because a second holder would see the pixels change under it.
    frame_hflip(*frame);
    EXPECT_EQ(rows_of(*frame), Rows{"12"});
    EXPECT_THAT(take_log(),
                testing::ContainsRegex("illegal hflip on .* 1x2x1 .* pitch=2 cached=0 .* refc=2'"));

    // Not reference counted, and its pitch of 1 is less than its width of 2, so both addref and
    // validation turn it down.
    const Frame borrowed{.w = 2, .h = 1, .pitch = 1, .image = frame->image};
    EXPECT_FALSE(frame_addref(&borrowed));
    EXPECT_THAT(take_log(), HasSubstr("tried to reference a non-refcounted sprite!"));
    EXPECT_TRUE(frame_validate(frame.get()));
    EXPECT_FALSE(frame_validate(&borrowed));
    EXPECT_THAT(take_log(), HasSubstr("Invalid sprite"));

    EXPECT_FALSE(frame_create(-1, 5));
    // Neither size is negative, but their product does not fit in 32 bits.
    EXPECT_FALSE(frame_create(int32_max, int32_max));
    EXPECT_EQ(frame.at(1), nullptr);
}

TEST(Blits, AreClippedRemappedAndTransparent) {
    const FrameRef sprite = picture({"12.", "3.1"});
    const Palette16 palette{{9, 10, 11, 12}};
    const FrameRef page = picture({"5555", "5555", "5555"});
    // The limits are inclusive, so column 3 is never touched. The first blit leaves just the
    // sprite's pixels at (1, 1) and (2, 1), and the first of these is transparent. The second is
    // opaque and remapped, so its 0 arrives as palette entry 0, which is 9.
    clip_set(0, 0, 2, 2, page.get());
    frame_blit(sprite.get(), *page, nullptr, -1, -1);
    frame_blit(sprite.get(), *page, &palette, 1, 1, Blit::opaque);
    EXPECT_EQ(rows_of(*page), (Rows{"5155", "5ab5", "5c95"}));
}

TEST(Blits, OfEveryWidthTouchOnlyTheirOpaquePixels) {
    const std::string pixels = "1.23..456.7.89a...bc.d.ef12..3.456.78..9";
    // Goes through the widths one by one, so a blit that handles pixels in groups meets each
    // possible remainder. The f on either side catches a write past an end.
    for (std::size_t w = 1; w <= pixels.size(); ++w) {
        const FrameRef page = picture({std::string(w + 2, 'f')});
        frame_blit_scaled(picture({pixels.substr(0, w)}).get(), nullptr, 1, 0, 1, Blit::transparent, *page);
        std::string expected = "f" + pixels.substr(0, w) + "f";
        std::ranges::replace(expected, '.', 'f');
        EXPECT_EQ(rows_of(*page), Rows{expected});
    }
}

TEST(Blits, GoByTheMaskWhereThereIsOne) {
    const FrameRef sprite = frame_clone(picture({"1.2"}).get(), {.with_mask = true});
    // The mask contradicts the colours on purpose: the 1 is hidden and the 0 is drawn. At scale 2
    // from (-1, -1) the page shows columns 1 to 5 of the enlarged sprite, thus 5..22.
    sprite->mask[0] = 0;
    sprite->mask[1] = 1;
    const FrameRef page = picture({"55555", "55555"});
    frame_blit_scaled(sprite.get(), nullptr, -1, -1, 2, Blit::transparent, *page);
    EXPECT_EQ(rows_of(*page), (Rows{"5..22", "55555"}));
}

// Drawn straight from the source, without the mirrored copy that it stands for.
TEST(Blits, MirroredMatchAFlippedCopyWhereverTheyAreCut) {
    init_screen_pages();
    const FrameRef sprite = frame_clone(picture({"12.4", "5.78", "9ab."}).get(), {.with_mask = true});
    // Hides a pixel whose colour is not 0, so a blit that went by colour would differ from the
    // flipped copy.
    sprite->mask[1] = 0;
    Palette16 palette;
    for (int i = 0; i < 16; ++i)
        palette.col[i] = 15 - i;
    const auto flipped_copy = [&](Mirror mirror) {
        FrameRef copy = frame_clone(sprite.get());
        if (mirror.horizontal)
            frame_hflip(*copy);
        if (mirror.vertical)
            frame_vflip(*copy);
        return copy;
    };

    for (const Mirror mirror : {Mirror{true, false}, Mirror{false, true}, Mirror{true, true}}) {
        for (const int x : {int32_min, -3, -1, 0, 1, 3, 5, int32_max}) {
            for (const int y : {-2, 0, 1, 4}) {
                for (const int page : {0, 1})
                    page_fill(page, 3);
                clip_setpage(1, 1, 4, 3, 0);
                frame_blit_mirrored(sprite.get(), &palette, x, y, mirror, Blit::transparent, 0);
                clip_setpage(1, 1, 4, 3, 1);
                frame_blit_page(flipped_copy(mirror).get(), &palette, x, y, 1, Blit::transparent, 1);
                // The compared area is one pixel larger than the clip on each side, so drawing
                // outside it shows too.
                EXPECT_EQ(rows_of(*page_frame(0), 0, 0, 6, 5), rows_of(*page_frame(1), 0, 0, 6, 5))
                    << mirror.horizontal << mirror.vertical << " at " << x << ", " << y;
            }
        }
    }
    // The source must come through unflipped.
    EXPECT_EQ(sprite->image[1], 2);
}

TEST(Blits, MirroredOntoTheirOwnPixelsStillMirror) {
    const int page = page_alloc(4, 2);
    Frame& frame = *page_frame(page);
    std::ranges::copy(std::string("\x01\x02\x03\x04\x05\x06\x07\x08"), frame.image);
    // Source and destination are the same memory, so a plain pixel by pixel copy would read pixels
    // it had already replaced.
    frame_blit_mirrored(&frame, nullptr, 0, 0, {.horizontal = true, .vertical = true}, Blit::opaque, page);
    EXPECT_EQ(rows_of(frame), (Rows{"8765", "4321"}));
    page_free(page);
}

TEST(Clipping, NeverLetsDrawingLeaveTheDestination) {
    const FrameRef surroundings = frame_create(40, 40);
    const FrameRef target = frame_subview(*surroundings, 10, 10, 4, 4);
    const FrameRef sprite = frame_create(30, 30);
    frame_fillcolor(*sprite, 1);
    // All bits set, so a glyph fills its whole cell and any overrun is as large as it can be.
    RawFont solid;
    solid.fill(-1);
    fonts_setdefault(solid);

    const std::array places{int32_min, -5, 0, 3, 9, int32_max};
    for (const int a : places) {
        for (const int b : places) {
            clip_reset(*target);
            // A clip rectangle far larger than the target; it must be cut to the frame before
            // anything is drawn.
            clip_restore({.left = -100, .top = -100, .right = 100, .bottom = 100});
            frame_blit(sprite.get(), *target, nullptr, a, b);
            frame_blit_scaled(sprite.get(), nullptr, a, a, b, Blit::opaque, *target);
            rectangle(target.get(), a, a, b, b, 1);
            frame_outlinebox(*target, a, a, b, b, 1, b);
            frame_ditherrect(*target, a, a, b, b, 1, b);
            frame_recolor(*target, 0, 1, a, a, b, b);
            drawline(*target, 0, 0, a, b, 1);
            frame_floodfill(*target, a, b, 2);
            frame_ellipse(*target, a, a, b, 1);
            text_draw(*target, "text", a, b, fonts[edged_font], {{1, 1, 1}});
        }
    }
    // Holds only if nothing outside the 4x4 target changed and no pixel inside was left at 0,
    // which shows that drawing did take place.
    EXPECT_EQ(count_color(*surroundings, 0), 40 * 40 - 4 * 4);
}

TEST(Clipping, BelongsToOneFrameAtATime) {
    const FrameRef first = frame_create(3, 1);
    FrameRef second = frame_create(5, 4);
    clip_set(1, 0, 1, 0, first.get());
    rectangle(first.get(), 0, 0, 9, 9, 1);
    EXPECT_EQ(rows_of(*first), Rows{".1."});

    // Drawing on another frame replaces the clip with that frame's full area, 0 to 4 by 0 to 3.
    // Shrinking then intersects: the left edge moves to 2 and the bottom to 1, while -5 and 99
    // change nothing.
    rectangle(second.get(), 0, 0, 9, 9, 1);
    EXPECT_EQ(clip_save(), (ClipRect{0, 0, 4, 3}));
    clip_shrink(2, -5, 99, 1, *second);
    EXPECT_EQ(clip_save(), (ClipRect{2, 0, 4, 1}));

    // The clip does not keep its frame alive. Once the frame is gone, setting a clip without
    // naming one leaves the old rectangle.
    second.reset();
    EXPECT_EQ(clip_frame(), nullptr);
    clip_set(0, 0, 0, 0);
    EXPECT_EQ(clip_save(), (ClipRect{2, 0, 4, 1}));
}

TEST(Primitives, NegativeSizesReachBackFromTheCorner) {
    const FrameRef frame = frame_create(12, 12);
    // The corner itself counts, so a width of -5 from 10 covers 6 to 10. A border of 2 inside
    // these 5 columns leaves the single middle pixel, and recolouring by -2 and -1 takes columns 9
    // and 10 of row 10.
    rectangle(frame.get(), 10, 10, -5, -5, 1);
    EXPECT_EQ(count_color(*frame, 1), 25);
    frame_outlinebox(*frame, 10, 10, -5, -5, 2, 2);
    frame_recolor(*frame, 2, 3, 10, 10, -2, -1);
    EXPECT_EQ(rows_of(*frame, 6, 6, 5, 5), (Rows{"22222", "22222", "22122", "22222", "22233"}));
}

TEST(Primitives, DitherCoversItsShareAndIgnoresClipping) {
    const FrameRef half = frame_create(4, 2);
    frame_ditherrect(*half, 0, 0, 4, 2, 1, 50);
    EXPECT_EQ(rows_of(*half), (Rows{"1.1.", ".1.1"}));

    for (const int percent : {0, 13, 37, 80, 100, 250}) {
        const FrameRef whole = frame_create(100, 20);
        const FrameRef cut = frame_create(93, 17);
        frame_ditherrect(*whole, 0, 0, 100, 20, 1, percent);
        frame_ditherrect(*cut, -7, -3, 100, 20, 1, percent);
        // A rectangle 100 wide and 20 high gets 20 pixels for each percent: 13 gives 260. Zero
        // counts as 1 percent and 250 as 100.
        EXPECT_EQ(count_color(*whole, 1), 20 * clamp_int(percent, 1, 100));
        // The pattern is anchored to the rectangle, not to the visible part, so a rectangle cut at
        // the left and top shows the same pixels shifted by 7 and 3.
        EXPECT_EQ(rows_of(*cut), rows_of(*whole, 7, 3, 93, 17)) << percent;
    }
}

TEST(Shapes, LinesJoinTheirEndsWithOnePixelForEachStep) {
    const FrameRef frame = frame_create(15, 15);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x) {
            frame_fillcolor(*frame, 0);
            drawline(*frame, 7, 7, x, y, 1);
            // Both ends have colour 1, so the sum is 2, also when the line is a single pixel read
            // twice.
            EXPECT_EQ(frame_readpixel(*frame, 7, 7) + frame_readpixel(*frame, x, y), 2) << x << "," << y;
            EXPECT_EQ(count_color(*frame, 1), max_int(std::abs(x - 7), std::abs(y - 7)) + 1);
        }
    }

    const FrameRef shallow = frame_create(8, 3);
    drawline(*shallow, 7, 2, 0, 0, 1);
    // One end lies just past the last column. The line is then dropped as a whole, so no 2
    // appears.
    drawline(*shallow, 0, 2, 8, 2, 2);
    EXPECT_EQ(rows_of(*shallow), (Rows{"11......", "..1111..", "......11"}));
    EXPECT_THAT(logged(), HasSubstr("drawline: outside clipping"));
}

TEST(Shapes, EllipsesAreClosedOutlinesThatAFloodCannotLeave) {
    const FrameRef circle = frame_create(7, 7);
    frame_ellipse(*circle, 3, 3, 3, 1);
    frame_floodfill(*circle, 3, 3, 2);
    EXPECT_EQ(rows_of(*circle),
              (Rows{"..111..", ".12221.", "1222221", "1222221", "1222221", ".12221.", "..111.."}));

    for (int step = 0; step < 12; ++step) {
        const FrameRef frame = frame_create(41, 41);
        frame_ellipse(*frame, 20, 20, 17, 1, 6, step * std::numbers::pi / 12);
        // Fills from the centre, so one gap in the tilted outline would let the colour run out to
        // the corner. The ellipse has an area of about 320 (pi * 17 * 6), and the outline takes
        // some of it, which leaves about 260.
        frame_floodfill(*frame, 20, 20, 2);
        EXPECT_EQ(frame_readpixel(*frame, 0, 0), 0);
        EXPECT_NEAR(count_color(*frame, 2), 260, 30);
    }
}

// Tile t is filled with colour t, but for a top left pixel of 0.
FrameRef numbered_tiles() {
    // Tiles lie one below the other, so tile t starts at row t * tile_size. The zero pixel marks
    // where a tile begins and whether transparency is obeyed.
    FrameRef tiles = frame_create(tile_size, tile_size * tiles_per_tileset);
    for (int tile = 0; tile < tiles_per_tileset; ++tile) {
        rectangle(tiles.get(), 0, tile * tile_size, tile_size, tile_size, tile);
        frame_putpixel(*tiles, 0, tile * tile_size, 0);
    }
    return tiles;
}

// 64 * 32 makes the 2048 bytes of data. Width, height and data must agree.
TileMap layer_of(int tile, int layernum = 0) {
    return {.wide = 64, .high = 32, .data = std::vector<std::uint8_t>(2048, tile), .layernum = layernum};
}

TEST(MapLayers, ReadBeyondTheEdgeByTheEdgeRule) {
    TileMap ground = layer_of(0);
    const TileMap upper = layer_of(0, 1);
    // One byte is kept for a tile, so 256 + 9 reads back as 9. Placed in the last corner it proves
    // that the map wraps: -1 leads to column 63 and row 31, and so does int32_max, where clamping
    // would send -1 to tile 0.
    writeblock(ground, 63, 31, 256 + 9);
    EXPECT_EQ(maplayer_readtile(ground, -1, -1), 9);
    EXPECT_EQ(maplayer_readtile(ground, int32_max, int32_max), 9);
    EXPECT_EQ(maplayer_readtile(ground, 0, 0), 0);
    // Tile 0 is an ordinary tile on layer 0 but means empty on the layers above.
    EXPECT_EQ(maplayer_readtile(upper, 0, 0), no_tile);
    EXPECT_EQ(maplayer_readtile(TileMap{}, 5, 5), no_tile);

    // From here on tile 5 lies beyond the edge, but as part of the ground alone: the overhead pass
    // and upper layers get nothing there.
    setmapwrap(5);
    EXPECT_EQ(maplayer_readtile(ground, -1, 0, OverheadMode::without_overhead), 5);
    EXPECT_EQ(maplayer_readtile(ground, -1, 0, OverheadMode::only_overhead), no_tile);
    EXPECT_EQ(maplayer_readtile(upper, -1, 0), no_tile);
    EXPECT_EQ(logged(), "");

    // Unlike maplayer_readtile(), direct access outside the map is an error: it is logged, and the
    // read gives 0.
    writeblock(ground, 64, 0, 1);
    EXPECT_EQ(readblock(ground, 0, -1), 0);
    EXPECT_THAT(logged(), HasSubstr("illegal writeblock call 64 0"));
    EXPECT_THAT(logged(), HasSubstr("illegal readblock call 0 -1"));
}

TEST(MapLayers, SplitByTheOverheadBit) {
    const TileMap map = layer_of(7);
    // 127 sets the seven lower bits, which must not count as overhead. The third tile lies outside
    // this small map and is treated as not overhead.
    const TileMap pass{.wide = 2, .high = 1, .data = {pass_bit::overhead, 127}};
    const auto first_three = [&](OverheadMode mode) {
        return std::array{maplayer_readtile(map, 0, 0, mode, &pass),
                          maplayer_readtile(map, 1, 0, mode, &pass),
                          maplayer_readtile(map, 2, 0, mode, &pass)};
    };
    EXPECT_THAT(first_three(OverheadMode::without_overhead), ElementsAre(no_tile, 7, 7));
    EXPECT_THAT(first_three(OverheadMode::only_overhead), ElementsAre(7, no_tile, no_tile));
}

TEST(MapLayers, DrawAnimatedTilesAtAnyOffset) {
    init_screen_pages();
    const Frame& page = *page_frame(0);
    TileMap map = layer_of(1);
    writeblock(map, 63, 0, 165);
    writeblock(map, 0, 0, 220);
    TilesetData tileset{.tiles = numbered_tiles()};
    // Tile 165 is 5 past 160, and 5 + 4 + 6 makes 15, shown as f. Tile 220 is 12 into the second
    // pattern; 12 + 150 = 162, and with whole tilesets taken off that is 2. The negative offset
    // checks that wrapping works from below as well.
    tileset.patterns[0].first_tile = 4;
    tileset.states[0].offset = 6;
    tileset.states[1].offset = 150 - 2 * tiles_per_tileset;
    EXPECT_EQ(animated_tile(220, tileset), 2);

    page_fill(0, 9);
    // Five columns of the wrapped last tile come before the first one. The view starts at row 1,
    // so that row shows the tile tops, where the transparent zero lets the 9 through.
    maplayer_draw(map, -5, 0, &tileset, 0, {.transparent = true}, {.top = 1, .height = 2});
    EXPECT_EQ(rows_of(page, 0, 0, 8, 4), (Rows{"99999999", "fffff922", "fffff222", "99999999"}));
    // Row 19 is the last of a tile, so the next page row starts a new one. Without transparency
    // its zero pixel is drawn.
    maplayer_draw(map, -5, 19, &tileset, 0);
    EXPECT_EQ(rows_of(page, 0, 0, 8, 3), (Rows{"fffff222", "11111.11", "11111111"}));
    EXPECT_EQ(count_color(page, 9), 0);

    page_fill(0, 9);
    // Neither call may draw: the first has no tileset, and in the second tile 160 is past the end
    // of the tileset as long as it is not read as an animated one.
    maplayer_draw(map, 0, 0, nullptr, 0);
    maplayer_draw_ex(layer_of(160), int32_min, int32_max, tileset.tiles.get(), 0, {.animated = false});
    EXPECT_EQ(count_color(page, 9), screen_width * screen_height);
}

TEST(PackedPictures, GoToAndFromPages) {
    init_screen_pages();
    const Frame& page = *page_frame(0);
    // From index 1 on: width 3, height 2, then four pixels to a word, highest digit first and
    // column by column. The columns 1 2, 3 4 and 0 6 make the rows 13. and 246.
    const std::array words{99, 3, 2, 0x1234, 0x0600};
    // Two colours to a word, the low byte first, and the start is counted in bytes. From byte 3
    // the colours are 7, 8, 9 and so on, so pixel 1 becomes 8 and pixel 6 becomes d.
    const std::array palette{0, 0x0700, 0x0908, 0x0B0A, 0x0D0C};
    EXPECT_EQ(rows_of(*buffer_to_frame(words, 1)), (Rows{"13.", "246"}));

    buffer_draw1(words, 1, palette, 3, 0, 0, 0, Blit::opaque);
    buffer_draw_flipped(words, 1, palette, 3, 3, 0, 0, Blit::transparent);
    buffer_draw2(std::span(words).subspan(1), palette, 3, 6, 0, 0, Blit::transparent);
    EXPECT_EQ(rows_of(page, 0, 0, 12, 2), (Rows{"8a7.a888aa..", "9bddb988aa.."}));

    std::array<int, 4> packed{-1, -1, -1, -1};
    buffer_from_page(packed, 0, 0, 0, 3, 2, 0);
    EXPECT_THAT(packed, ElementsAre(3, 2, 0x89AB, 0x7D00));

    // An x beyond the width runs on into the next row, so this starts at column 319 of row 5 and
    // its second byte falls at the start of row 6.
    buffer_bytes_to_page(words, 1, screen_width + 319, 4, 0);
    EXPECT_EQ(frame_readpixel(page, 319, 5), 0x12);
    EXPECT_EQ(frame_readpixel(page, 0, 6), 0x34);
    buffer_bytes_from_page(packed, 0, 319, 5, 3, 2, 0);
    EXPECT_THAT(packed, ElementsAre(3, 2, 0x1234, 0x0600));
}

// In this font "i" is one pixel at the top left, and "r" one at the top right.
void start_dot_font() {
    init_screen_pages();
    RawFont raw{};
    // A glyph has four 16-bit words of two columns each, the low byte being the left one and the
    // lowest bit the top row. The high byte of word 3 is therefore column 7.
    raw[4 * 'i'] = 0x0001;
    raw[4 * 'r' + 3] = 0x0100;
    fonts_setdefault(raw);
    ui_colors[ui_color::outline] = 2;
}

// The top left pixel of the first few character cells.
std::string printed(std::string_view text, Markup markup) {
    page_fill(0, 0);
    text_print(text, 0, 0, 0, markup);
    std::string cells;
    // Works because "i" has its pixel at the top left: a cell shows the text colour where an "i"
    // was printed and a dot for characters this font leaves blank.
    for (int cell = 0; cell < 7; ++cell)
        cells += rows_of(*page_frame(0), cell * glyph_size, 0, 1, 1)[0];
    return cells;
}

TEST(Text, ObeysMarkupOnlyWhenAsked) {
    start_dot_font();
    text_setcolors(1, 0);
    // Colour 259 is cut to a byte, 3, and -1 goes back to the colour before. A tag that is
    // malformed or unknown is printed, so in "${X1}i" the "i" lands in cell 5. Text in font 2
    // takes up no room here, and font numbers that do not exist change nothing.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"${K15}ii", "ff....."},      {"i${k259}i${K-1}i", "131...."},
        {"${K}i", "....1.."},         {"${X1}i", ".....1."},
        {"${K}i}i${K4}i", ".4....."}, {"i${F2}iii${F-1}i", "11....."},
        {"${F3}i${F-2}i", "11....."}, {"${K5i", "....1.."},
    };
    for (const auto& [text, cells] : cases)
        EXPECT_EQ(printed(text, Markup::on), cells) << text;
    EXPECT_EQ(printed("${K5}i", Markup::off), ".....1.");
}

TEST(Text, OutlinesLieUnderEveryBodyAndLackDiagonals) {
    start_dot_font();
    text_setcolors(1, 9);
    text_printedged("r${K4}i", 0, 0, 3, 0, Markup::on);
    // The two bodies touch, as 3 and 4. Had each character been drawn whole, the outline of the
    // second would cover the 3.
    EXPECT_EQ(rows_of(*page_frame(0), 6, 0, 6, 4), (Rows{"..22..", ".2342.", "..22..", "......"}));
    // The edged text leaves its own colours behind: the plain "i" comes out as 3 instead of 1, and
    // the space has no background of 9.
    EXPECT_EQ(printed("i ", Markup::off), "3......");
}

TEST(Text, BackgroundsFillTheCellsAndShadowsShift) {
    start_dot_font();
    text_setcolors(1, 9);
    text_print("i\xFF", 0, 0, 0);
    // Two cells of 8 by 8 less the single body pixel. The blank character gets its background as
    // well.
    EXPECT_EQ(count_color(*page_frame(0), 9), 2 * 64 - 1);

    Font shadowed;
    createshadowfont(shadowed, &fonts[plain_font], 2, 1);
    // The shadowed font must keep the glyphs it shares alive by itself. It draws the body in 4 and
    // the shadow in 5, two to the right and one down. The released font is blank from now on,
    // which the last check relies on.
    font_release(fonts[plain_font]);
    const FrameRef frame = frame_create(3, 2);
    text_draw(*frame, "i", 0, 0, shadowed, {{0, 4, 5}});
    EXPECT_EQ(rows_of(*frame), (Rows{"4..", "..5"}));

    createedgefont(shadowed, &fonts[plain_font]);
    EXPECT_THAT(logged(), HasSubstr("createedgefont was passed a blank font!"));
}

TEST(BuiltinFont, HasAGlyphOfItsOwnForEveryCharacterInUse) {
    RawFont raw;
    copy_builtin_font(raw);
    Font font;
    font_fromraw(font, raw);
    const auto glyph = [&](int code) { return rows_of(font.layer[Font::body]->picture(code)); };

    std::vector codes{1, 24, 25, 159, 161, 163};
    for (int code = '!'; code <= '~'; ++code)
        codes.push_back(code);
    // Starts with the space, so a blank glyph counts as a duplicate too.
    std::set<Rows> seen{glyph(' ')};
    for (const int code : codes)
        EXPECT_TRUE(seen.insert(glyph(code)).second) << code;
    EXPECT_EQ(glyph('F'), (Rows{"111111..", "11......", "11......", "11111...", "11......", "11......",
                                "11......", "........"}));
}

TEST(InterfaceColors, DefaultsEndWithTheLastBoxStyleAndNoBorderSprites) {
    UIColors colors;
    // Entries the defaults do not set stay -1 and cannot match by accident.
    colors.fill(-1);
    DefaultUIColors(colors);
    EXPECT_THAT(std::span(colors).subspan(16, 4), ElementsAre(110, 0, 242, 40));
    EXPECT_THAT(std::span(colors).subspan(46, 3), ElementsAre(48, 160, 0));
    OldDefaultUIColors(colors);
    EXPECT_THAT(std::span(colors).subspan(16, 4), ElementsAre(14, 240, 18, 28));
    EXPECT_THAT(std::span(colors).subspan(46, 3), ElementsAre(242, 252, 0));
}

const Rows square{"1234", "5678", "9abc", "def1"};
const Rows nothing(4, "....");

TEST(Dissolves, ShowTheirStageOfTheEffect) {
    struct Case {
        Dissolve type;
        int elapsed; // of 8
        Rows expected;
    };
    // The last moment need not be empty: melt, squeeze and shrink still show something at 8 of 8.
    // The diagonal wipe at 2 has removed the pixels with x + y below 3. Type 11 is no known
    // effect, so the sprite stays whole through 8 and is gone at 9.
    const std::vector<Case> cases{
        {Dissolve::random_pixels, 0, square},
        {Dissolve::random_pixels, 8, nothing},
        {Dissolve::checkerboard, 0, {".234", "5678", "9abc", "def1"}},
        {Dissolve::checkerboard, 2, {".2.4", "5.7.", "9abc", "def1"}},
        {Dissolve::checkerboard, 5, {"....", "5.7.", ".a.c", "d.f."}},
        {Dissolve::checkerboard, 8, nothing},
        {Dissolve::diagonal_wipe, 2, {"...4", "..78", ".abc", "def1"}},
        {Dissolve::sink, 3, {"....", "....", "1234", "5678"}},
        {Dissolve::sink, 8, nothing},
        {Dissolve::squash, 2, {"....", "1234", "5678", "def1"}},
        {Dissolve::melt, 8, {"....", "....", "....", "1234"}},
        {Dissolve::streaks, 4, {"9abc", "9abc", "9abc", "def1"}},
        {Dissolve::squeeze, 0, square},
        {Dissolve::squeeze, 8, {"..4.", "..8.", "..c.", "..1."}},
        {Dissolve::shrink, 8, {"....", "....", "....", "..1."}},
        {Dissolve::flicker, 3, square},
        {Dissolve::flicker, 4, nothing},
        {Dissolve::flicker, 5, square},
        {Dissolve{11}, 8, square},
        {Dissolve{11}, 9, nothing},
    };
    const FrameRef sprite = picture(square);
    for (const Case& c : cases)
        EXPECT_EQ(rows_of(*frame_dissolved(sprite.get(), 8, c.elapsed, c.type)), c.expected)
            << static_cast<int>(c.type) << " at " << c.elapsed;
    EXPECT_EQ(default_dissolve_time(Dissolve::squash, 50), 10);
    EXPECT_EQ(default_dissolve_time(Dissolve::random_pixels, 50), 25);
}

TEST(Dissolves, RisingColumnsLiftARunFromTheEdge) {
    // Each column draws a run of 2 rows, then three successes that lift it by 1.
    replace_random_source([] {
        static int draws = 0;
        // The counter runs on between calls, so a column has to use exactly five numbers for the
        // next to start at 0.3 again. Each column then loses its top pixel, moves the next two up
        // and leaves row 2 empty.
        return std::array{0.3, 0.9, 0.9, 0.9, 0.1}[draws++ % 5];
    });
    EXPECT_EQ(rows_of(*frame_dissolved(picture(square).get(), 3, 2, Dissolve::rising_columns)),
              (Rows{"5678", "9abc", "....", "def1"}));
}

TEST(Dissolves, RandomPixelsStayGoneAndLeaveTheGamesChanceAlone) {
    const FrameRef sprite = frame_create(50, 50);
    frame_fillcolor(*sprite, 1);
    seed_random(7);
    const double expected = random_fraction();
    // Seeds again, so the number drawn at the end matches the first one only if the dissolves took
    // nothing from the game's sequence.
    seed_random(7);

    const FrameRef early = frame_dissolved(sprite.get(), 20, 5, Dissolve::random_pixels);
    const FrameRef late = frame_dissolved(sprite.get(), 20, 10, Dissolve::random_pixels);
    int left = 0;
    for (int i = 0; i < 2500; ++i) {
        // Both calls must remove pixels in the same order, or one that is gone at 5 could be back
        // at 10.
        EXPECT_LE(late->mask[i], early->mask[i]);
        left += late->mask[i];
    }
    // At 10 of 20 about half of the 2500 pixels remain, give or take chance.
    EXPECT_NEAR(left, 1250, 200);
    EXPECT_EQ(random_fraction(), expected);
}

TEST(Dissolves, AcceptAnySizeAndTiming) {
    for (int type = 0; type <= 10; ++type) {
        // A time of 0 must not divide by zero; the effect then counts as finished.
        EXPECT_EQ(rows_of(*frame_dissolved(picture(square).get(), 0, 0, Dissolve{type})), nothing);
        for (const int size : {0, 1, 2, 34}) {
            const FrameRef sprite = frame_create(size, size);
            frame_fillcolor(*sprite, 1);
            // Covers a moment before the start, and sizes down to an empty frame. The result keeps
            // the sprite's height even when nothing of it is left to see.
            for (int elapsed = -1; elapsed <= 7; ++elapsed)
                EXPECT_EQ(frame_dissolved(sprite.get(), 7, elapsed, Dissolve{type})->h, size);
        }
    }
    EXPECT_FALSE(frame_dissolved(nullptr, 5, 1, Dissolve::melt));
}

} // namespace
