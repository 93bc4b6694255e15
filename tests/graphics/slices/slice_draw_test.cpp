/*
 * Draws slice trees onto one page and checks which pixels they painted. Tests either look for the
 * area covered by one colour or draw the same picture with plain primitives on a second page and
 * compare the two. The fixture sets up a fake screen, collects script errors and gives the
 * interface colours distinct values, so that a colour tells which slice or setting produced it. A
 * draw clears its page first, but the expected page is blanked only at set-up.
 */
#include "foundation/numbers.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/slices/grid_slice.h"
#include "graphics/slices/map_slice.h"
#include "graphics/slices/menu_slice.h"
#include "graphics/slices/rectangle_slice.h"
#include "graphics/slices/slice_draw.h"
#include "graphics/slices/slice_hit_tests.h"
#include "graphics/slices/slice_tree.h"
#include "graphics/slices/sprite_slice.h"
#include "graphics/slices/text_slice.h"
#include "graphics/sprite_cache.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/window.h"
#include "slice_testing.h"
#include "support/fake_backend.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

using testing::HasSubstr;

namespace {

constexpr int page = 0;
constexpr int expected_page = 1;

// The smallest area of the page that holds every pixel of the colour.
SliceArea painted(int color) {
    // The bounds start inside out, so the first hit sets all four, and a right edge still at -1
    // means that the colour is absent. Rows are visited from the top, so the latest hit is the
    // lowest.
    int left = screen_width, top = screen_height, right = -1, bottom = -1;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            if (readpixel(x, y, page) == color) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = y;
            }
        }
    }
    return right < 0 ? SliceArea{} : SliceArea{left, top, right - left + 1, bottom - top + 1};
}

bool matches_expected_page() {
    // Row screen_height is one past the last row and serves as the end of the range.
    return std::equal(page_frame(page)->image, page_frame(page)->row(screen_height),
                      page_frame(expected_page)->image);
}

Slice* add_block(Slice* parent, SliceArea area, int color) {
    Slice* slice = add_slice(parent, area, SliceKind::rectangle);
    // Border and inside get one colour, so painted() reports the full area of the block.
    ChangeRectangleSlice(slice, {.bgcol = color, .fgcol = color});
    return slice;
}

Slice* add_clip(Slice* parent, SliceArea area) {
    Slice* slice = add_slice(parent, area);
    slice->Clip = true;
    return slice;
}

struct SliceDrawing : testing::Test {
    // The owner must be declared before `root`, which is initialised from it.
    OwnedSlice owner{NewSliceByType(SliceKind::root)};
    Slice* root = owner.get();

    SliceDrawing() {
        start_fake_graphics();
        catch_script_errors();
        // Interface colours count up from 100, clear of the small numbers that tests use for their
        // blocks. The range stops before the box border entries, which hold sprite numbers.
        std::iota(ui_colors.begin(), ui_colors.begin() + ui_color::box_border_sprite(0), 100);
        page_fill(expected_page, 0);
    }

    void draw() const {
        page_fill(page, 0);
        DrawSlice(root, page);
    }
};

TEST_F(SliceDrawing, NestsClipsAndKeepsChildrenAtTheirScreenPositions) {
    // The temporary gives the page back at once, so its number is the next free one. Getting it
    // again at the end shows that drawing kept no page.
    const int first_free_page = ScopedPage(page_alloc()).number();
    Slice* outer = add_clip(root, {-20, 30, 100, 100});
    outer->PaddingRight = 10;
    Slice* inner = add_clip(outer, {50, -10, 100, 40});
    add_block(inner, {-100, -100, 500, 500}, 1);
    add_block(inner, {5, 15, 4, 4}, 2);
    add_block(outer, {0, 60, 500, 500}, 3);
    add_block(root, {200, 150, 10, 10}, 4);
    Slice* hidden = add_slice(root, {});
    add_block(hidden, {0, 0, 10, 10}, 5);
    hidden->Visible = false;
    draw();

    // The outer clip spans x from -20 to 70 because of its padding, and y from 30 to 130. The
    // inner one starts at (30, 20) and ends at y = 60, so x 30 to 70 and y 30 to 60 remain.
    EXPECT_EQ(painted(1), (SliceArea{30, 30, 40, 30}));
    EXPECT_EQ(painted(2), (SliceArea{35, 35, 4, 4}));
    EXPECT_EQ(painted(3), (SliceArea{0, 90, 70, 40}));
    EXPECT_EQ(painted(4), (SliceArea{200, 150, 10, 10}));
    EXPECT_EQ(painted(5), SliceArea{});
    EXPECT_EQ(page_alloc(), first_free_page);
}

TEST_F(SliceDrawing, ShowsNothingThroughAnEmptyClipOrAtExtremeCoordinates) {
    FrameRef pieces = frame_create(16, 16, {.count = 16});
    for (int i = 0; i < 16; ++i)
        frame_fillcolor(*pieces.at(i), 1);
    sprcache_add(sprite_type::box_border * sprite_keys_per_type, pieces);
    // The entry is one more than the sprite's record, so 1 selects the pieces cached above as
    // record 0.
    ui_colors[ui_color::box_border_sprite(0)] = 1;

    const auto add_one_of_each = [](Slice* parent, SliceArea area) {
        ChangeRectangleSlice(add_slice(parent, area, SliceKind::rectangle), {.style = 0});
        ChangeTextSlice(add_slice(parent, area, SliceKind::text),
                        {.text = "ab\ncd", .wrap = true, .bgcol = 1});
        // With this many rows and columns, drawing would not finish if it visited every cell.
        Slice* grid = add_slice(parent, area, SliceKind::grid);
        *GetGridSliceData(grid) = {.show = true, .rows = int32_max, .cols = int32_max};
    };
    // In turn an empty clip, one off the screen, one of negative width, and one whose right edge
    // does not fit into 32 bits.
    for (const SliceArea clip :
         {SliceArea{0, 0, 0, 0}, {-50, -50, 20, 20}, {9, 9, -5, 30}, {int32_max, 0, int32_max, 9}})
        add_one_of_each(add_clip(root, clip), {0, 0, 400, 400});
    add_one_of_each(root, {int32_max, int32_max, int32_max, int32_max});
    // The right edge is int32_min + int32_max - 50 = -51, still left of the screen.
    add_one_of_each(root, {int32_min, int32_min, int32_max - 50, int32_min});
    draw();
    EXPECT_TRUE(matches_expected_page());
}

TEST_F(SliceDrawing, WalksATreeFarDeeperThanTheStack) {
    constexpr int depth = 300'000;
    Slice* deepest = root;
    for (int i = 0; i < depth; ++i) {
        deepest = add_clip(deepest, {0, 0, 50, 50});
        // The steps of 1 and -1 cancel out in pairs, so the block ends at x = 0. Clips at x = 0
        // and x = 1, both 50 wide, leave 49 columns from x = 1.
        deepest->X = i % 2 == 0 ? 1 : -1;
    }
    deepest = add_block(deepest, {0, 0, 99, 99}, 1);
    deepest->Lookup = 7;

    EXPECT_EQ(screen_area(deepest), (SliceArea{0, 0, 99, 99}));
    draw();
    EXPECT_EQ(painted(1), (SliceArea{1, 0, 49, 50}));
    // The clips contain the point too, so 300'000 matches are passed over before the block is
    // returned.
    int n = depth;
    EXPECT_EQ(FindSliceAtPoint(root, 5, 5, n, true), deepest);
    EXPECT_FALSE(VerifySliceLineage(root, deepest));
    EXPECT_NE(LookupSliceFrom(7, OwnedSlice(CloneSliceTree(root)).get()), nullptr);
}

TEST_F(SliceDrawing, GoesOnWhenAnErrorScreenReplacesThePage) {
    graphics_hooks.script_error = [](std::string_view, int) {
        window_w = screen_width + 10;
        page_fitwindow(page);
    };
    // It is drawn before the clip, so the page is replaced in the middle of drawing, and the block
    // must land on the new frame.
    add_slice(root, {}, SliceKind::sprite); // It has no picture to load.
    add_block(add_clip(root, {10, 20, 30, 40}), {0, 0, 99, 99}, 1);
    draw();
    EXPECT_EQ(page_frame(page)->w, screen_width + 10);
    EXPECT_EQ(painted(1), (SliceArea{10, 20, 30, 40}));
}

TEST_F(SliceDrawing, AClippingGridCutsChildrenToTheirCellsAndDropsTheRest) {
    Slice* grid = add_slice(root, {10, 20, 100, 50}, SliceKind::grid);
    ChangeGridSlice(grid, 2, 3);
    grid->Clip = true;
    grid->PaddingLeft = 1;
    for (int color = 1; color <= 8; ++color)
        add_block(grid, {0, 0, 99, 99}, color);
    // A hidden child still occupies its cell, so colour 5 stays in cell 4, which is row 1, column
    // 1.
    grid->FirstChild->Visible = false;
    draw();
    // Cells are 100 / 3 = 33 wide and 25 high, and the padding applies inside each one: 10 + 33 +
    // 1 = 44, with 32 columns left. Colour 7 would need a third row and is dropped.
    EXPECT_EQ(painted(5), (SliceArea{44, 45, 32, 25}));
    EXPECT_EQ(painted(6), (SliceArea{77, 45, 32, 25}));
    EXPECT_EQ(painted(7), SliceArea{});

    grid->Clip = false;
    draw();
    // Without clipping the third row exists, at y = 20 + 2 * 25, and children keep their full
    // size.
    EXPECT_EQ(painted(8), (SliceArea{44, 70, 99, 99}));
}

TEST_F(SliceDrawing, GridLinesRunAlongTheTopAndLeftOfEachCell) {
    Slice* grid = add_slice(root, {-5, 20, 100, 50}, SliceKind::grid);
    *GetGridSliceData(grid) = {.show = true, .rows = 4, .cols = 3};
    draw();

    const int color = ui_colors[ui_color::text];
    page_outlinebox(-5, 20, 100, 50, color, 1, expected_page);
    // Cells are 33 by 12 after rounding down, so one column and two rows remain at the far edges,
    // inside the outline.
    for (int cell = 0; cell < 12; ++cell) {
        page_rectangle(-5 + cell % 3 * 33, 20 + cell / 3 * 12, 33, 1, color, expected_page);
        page_rectangle(-5 + cell % 3 * 33, 20 + cell / 3 * 12, 1, 12, color, expected_page);
    }
    EXPECT_TRUE(matches_expected_page());
}

TEST_F(SliceDrawing, RectanglesTakeAStyleOnceAndDropItForOwnColours) {
    Slice* slice = add_slice(root, {10, 10, 20, 20}, SliceKind::rectangle);
    const SliceRectangleData& data = *GetRectangleSliceData(slice);
    const auto look = [&] { return std::array{data.style, data.bgcol, data.fgcol, data.border}; };

    ChangeRectangleSlice(slice, {.style = 2, .bgcol = 5});
    // The style wins over the colour given with it and copies entries 22 and 23 of the interface
    // colours, here 122 and 123.
    EXPECT_EQ(look(), (std::array{2, 122, 123, 2}));
    ui_colors[22] = 77;
    // None of these values replaces what the slice has. It is still drawn in 122 although entry 22
    // has changed, because the colours were copied when the style was set.
    ChangeRectangleSlice(slice, {.style = -2, .bgcol = -1, .border = -3, .fuzzfactor = 0});
    draw();
    EXPECT_EQ(painted(122), (SliceArea{11, 11, 18, 18}));
    EXPECT_EQ(data.fuzzfactor, 50);

    const OwnedSlice copy(CloneSliceTree(slice));
    DrawSlice(copy.get(), page);
    // A clone looks its style up anew and so gets the 77.
    EXPECT_EQ(painted(77), (SliceArea{11, 11, 18, 18}));

    ChangeRectangleSlice(slice, {.bgcol = 5});
    // An own colour resets the style to -1 but leaves the other colour and the border as the style
    // set them.
    EXPECT_EQ(look(), (std::array{-1, 5, 123, 2}));
    ChangeRectangleSlice(slice, {.style = 15});
    EXPECT_EQ(look(), (std::array{15, 5, 123, 2}));
    EXPECT_THAT(logged(), HasSubstr("bad rect style 15"));

    ChangeRectangleSlice(root, {.style = 1});
    EXPECT_EQ(take_script_errors(), "5 Attempt to use Root slice 1 as a rectangle\n");
}

TEST_F(SliceDrawing, TextIsSizedOnlyWhenUpdatedAndWrapsAtAnyWidth) {
    Slice* text = NewTextSlice(root, {.s = "ab\ncde"});
    // The height stays 0 until the update, which makes it 2 lines of 10 pixels.
    EXPECT_EQ(screen_area(text), (SliceArea{0, 0, 24, 0}));
    UpdateTextSlice(text);
    EXPECT_EQ(screen_area(text), (SliceArea{0, 0, 24, 20}));

    ChangeTextSlice(text, {.text = std::string(100, 'x'), .wrap = true});
    // A line holds width / 8 characters, 47 giving 5. A width below one character is replaced by
    // the room up to the screen's right edge, (320 - 160) / 8 = 20, with at least one column. Far
    // to the left there is room for all 100.
    const struct {
        int x, width, columns;
    } cases[] = {{0, 47, 5}, {0, 7, 40}, {160, 0, 20}, {313, 7, 1}, {int32_max, -1, 1}, {int32_min, 0, 100}};
    for (const auto& each : cases) {
        text->X = each.x;
        text->Width = each.width;
        EXPECT_EQ(size_of(WrapTextSliceLines(text)[0]), each.columns) << each.x << ' ' << each.width;
    }
}

TEST_F(SliceDrawing, TextShowsAWindowOfItsLinesAndABlinkingCursor) {
    Slice* text = NewTextSlice(
        root,
        {.s = "one\n${K5}\nsix\nten", .insert = 9, .show_insert = true, .first_line = 1, .line_limit = 2});
    text->X = 30;
    draw();
    // Position 9 is the end of the second line, 5 characters in, and that line is the first one
    // shown: x = 30 + 5 * 8 = 70, y = 0. The markup counts and prints as plain characters.
    page_rectangle(70, 0, 8, 8, ui_colors[ui_color::highlight2], expected_page);
    text_setcolors(ui_colors[ui_color::text], 0);
    text_print("${K5}", 30, 0, expected_page);
    text_print("six", 30, 10, expected_page);
    EXPECT_TRUE(matches_expected_page());

    ChangeTextSlice(text, {.outline = true});
    GetTextSliceData(text)->insert = 10;
    draw();
    EXPECT_EQ(text->Height, 20);
    EXPECT_NE(painted(ui_colors[ui_color::outline]), SliceArea{});
    // Position 10 is the start of "six", and the cursor has changed its colour since the last
    // draw.
    EXPECT_EQ(readpixel(30, 10, page), ui_colors[ui_color::highlight]);

    GetTextSliceData(text)->line_limit = -1;
    draw();
    EXPECT_EQ(painted(ui_colors[ui_color::text]), SliceArea{});
}

TEST_F(SliceDrawing, SpritesFlipWithoutTouchingTheCachedPicture) {
    const FrameRef frames = frame_create(20, 20, {.count = 8});
    frame_putpixel(*frames.at(0), 0, 0, 8);
    frame_putpixel(*frames.at(3), 1, 2, 9);
    sprcache_add(sprite_type::walkabout * sprite_keys_per_type, frames);
    Slice* sprite = add_slice(root, {100, 50, 0, 0}, SliceKind::sprite);
    ChangeSpriteSlice(sprite, {.spritetype = sprite_type::walkabout, .frame = 3});
    EXPECT_EQ(sprite->Width, 20);

    const struct {
        bool horizontal, vertical;
        int x, y;
    } cases[] = {
        {true, true, 118, 67}, {true, false, 118, 52}, {false, true, 101, 67}, {false, false, 101, 52}};
    // In a 20 pixel frame the dot at (1, 2) mirrors to 19 - 1 = 18 and 19 - 2 = 17. The unflipped
    // case comes last and would be off if an earlier flip had altered the cached frame.
    for (const auto& each : cases) {
        ChangeSpriteSlice(sprite, {.flipHoriz = each.horizontal, .flipVert = each.vertical});
        draw();
        EXPECT_EQ(painted(9), (SliceArea{each.x, each.y, 1, 1}));
    }

    ChangeSpriteSlice(sprite, {.frame = 8});
    EXPECT_EQ(take_script_errors(),
              "5 Sprite frame 8 is out of range for Walkabout sprites, valid range 0 to 7\n");
    EXPECT_EQ(GetSpriteSliceData(sprite)->frame, 3);
    // Writing the field directly bypasses the range check, so it is the drawing that reports the
    // bad number and falls back to frame 0.
    GetSpriteSliceData(sprite)->frame = -1;
    draw();
    EXPECT_EQ(take_script_errors(), "7 out of range frame -1 for slice 2\n");
    EXPECT_EQ(painted(8), (SliceArea{100, 50, 1, 1}));

    ChangeSpriteSlice(sprite, {.record = 1});
    draw();
    EXPECT_EQ(take_script_errors(), "7 null sprite ptr for slice 2\n");

    SetSpriteFrame(sprite, frame_clone(frames.at(3)));
    draw();
    EXPECT_EQ(painted(9), (SliceArea{101, 52, 1, 1}));
}

TEST_F(SliceDrawing, AMapLayerStartsAtItsSliceButCoversThePage) {
    const TilesetData tileset{.tiles = frame_create(tile_size, tile_size * tiles_per_tileset)};
    rectangle(tileset.tiles.get(), 0, tile_size, tile_size, tile_size, 6);
    TileMap layer{.wide = 16, .high = 10, .data = std::vector<std::uint8_t>(160)};
    // The first and last tile of the top row. With wrapping, the last one also appears just left
    // of the first, at x = 40 - 20, and together they cover 40 pixels.
    layer.data[0] = layer.data[15] = 1;
    setmapwrap(wrap_map_edge);

    Slice* map = add_slice(root, {40, 5, 0, 0}, SliceKind::map);
    ChangeMapSlice(map, {.layer = MapSliceLayer{.tiles = &layer}});
    // The second change must keep the layer that the first one set.
    ChangeMapSlice(map, {.transparent = true});
    EXPECT_EQ(screen_area(map), (SliceArea{40, 5, 320, 200}));
    draw();
    EXPECT_EQ(painted(6), SliceArea{});

    ChangeMapSliceTileset(map, &tileset);
    draw();
    EXPECT_EQ(painted(6), (SliceArea{20, 5, 40, 20}));
}

TEST_F(SliceDrawing, MenuItemsTakeTheirColoursFromTheirMenu) {
    Slice* menu = NewMenuSlice(root, {.selected = 1});
    // Item 1 is both disabled and selected, and being selected decides its colour. The stray item
    // has no menu to take a colour from and draws nothing.
    for (int i = 0; i < 3; ++i)
        NewMenuItemSlice(menu, {.caption = "item", .disabled = i > 0})->Y = 10 * i;
    NewMenuItemSlice(root, {.caption = "stray"})->Y = 50;
    draw();
    text_printedged("item", 0, 0, ui_colors[ui_color::text], expected_page);
    text_printedged("item", 0, 10, ui_colors[ui_color::selected_item2], expected_page);
    text_printedged("item", 0, 20, ui_colors[ui_color::disabled_item], expected_page);
    EXPECT_TRUE(matches_expected_page());
}

} // namespace
