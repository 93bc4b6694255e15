// The commands for slices of every type.
#include "command_cases.h"
#include "foundation/game_paths.h"
#include "graphics/slices/game_slices.h"
#include "graphics/slices/slice_file.h"
#include "graphics/slices/slice_names.h"
#include "script/plot_strings.h"

using testing::ElementsAre;

namespace {

// Handles are numbered in the order in which they are first asked for: the script layer gets 1 and
// the root 2, so the first slice that a test creates is 3 and the next one 4. Expected messages
// contain these numbers, so an additional slice at the start of a test shifts them.
struct SliceCommands : testing::Test {
    // Parent 0 is no valid handle and means that the container stays in the script layer. The
    // position is relative to whichever parent the container ends up with, so it can be set before
    // the parent is.
    int box(int x, int y, int width, int height, int parent = 0) {
        const int handle = evaluate(game, cmd("createcontainer", width, height));
        expect({{cmd("placesprite", handle, x, y)}});
        if (parent != 0)
            expect({{cmd("setparent", handle, parent)}});
        return handle;
    }

    // The handles in the script layer after a command, from back to front.
    std::vector<int> order_after(const CommandCase& command) {
        expect({command});
        std::vector<int> handles;
        // TableSlot is the slice's handle, so the result can be compared directly with what box
        // returned.
        for (const Slice* child = ScriptLayerSlice->FirstChild; child; child = child->NextSibling)
            handles.push_back(child->TableSlot);
        return handles;
    }

    // Members are initialised in this order: the game has to exist before expect refers to it and
    // before evaluate can ask it for the two handles.
    Play game{starter_game({"@"})};
    const ExpectResults expect{game};
    const int layer = evaluate(game, cmd("spritelayer"));
    const int root = evaluate(game, cmd("parentslice", layer));
};

TEST_F(SliceCommands, WalkLabelAndFreeTheTree) {
    // Declarators are initialised from left to right, so top already exists when a and b name it
    // as their parent. The handles are 3, 4 and 5.
    const int top = box(0, 0, 9, 9), a = box(0, 0, 1, 1, top), b = box(0, 0, 1, 1, top);
    // checkparentage tells whether the first slice may go under the second: a may go under b, but
    // top may not go under its own child, and setparent refuses that too. Code 7 is found when
    // searching from 0 but not from a, since b is a's sibling and not its descendant. Freeing top
    // takes b along, so b's handle becomes invalid as well.
    expect({
        {cmd("parentslice", root)},
        {cmd("firstchild", top), a},
        {cmd("lastchild", top), b},
        {cmd("nextsibling", a), b},
        {cmd("previoussibling", b), a},
        {cmd("childcount", top), 2},
        {cmd("childbyindex", top, 1), b},
        {cmd("childbyindex", top, 2)},
        {cmd("childbyindex", top, -1)},
        {cmd("checkparentage", a, b), 1},
        {cmd("checkparentage", top, b)},
        {cmd("setparent", top, b), 0,
         "(5): setparent: Attempted to parent a slice to itself or descendents!"},

        {cmd("setsliceextra", a, 2, -8)},
        {cmd("setsliceextra", a, 3, 1)},
        {cmd("getsliceextra", a, 2), -8},
        {cmd("getsliceextra", a, 1)},
        {cmd("setslicelookup", b, 7)},
        {cmd("getslicelookup", b), 7},
        {cmd("lookupslice", 7, 0), b},
        {cmd("lookupslice", 7, a)},
        {cmd("lookupslice", slice_lookup::script_layer, 0), layer},
        {cmd("setslicelookup", b, -5), 0, "(5): cmd465: can't set special lookup codes."},
        {cmd("setslicelookup", layer, 5), 0, "(5): cmd465: can't modify special lookup codes."},

        {cmd("freeslice", layer), 0, "(5): free slice: cannot free Special slice 1"},
        {cmd("freeslice", root), 0, "(5): free slice: cannot free Root slice 2"},
        {cmd("slicehandlevalid", b), 1},
        {cmd("freeslice", top)},
        {cmd("slicehandlevalid", b)},
        {cmd("slicehandlevalid", 0)},
        {cmd("freeslice", top), 0, "(2): freeslice: slice handle 3 has already been deleted"},
        {cmd("slicex", 0), 0, "(5): slicex: invalid slice handle 0"},
    });
}

TEST_F(SliceCommands, ReorderSiblings) {
    const int a = box(0, 30, 1, 1), b = box(0, 10, 1, 1), c = box(0, 20, 1, 1);
    // Each expected order starts from the one before it, so these steps cannot be rearranged on
    // their own.
    EXPECT_THAT(order_after(cmd("slicetofront", a)), ElementsAre(b, c, a));
    EXPECT_THAT(order_after(cmd("slicetoback", c)), ElementsAre(c, b, a));
    EXPECT_THAT(order_after(cmd("moveslicebelow", a, b)), ElementsAre(c, a, b));
    EXPECT_THAT(order_after(cmd("movesliceabove", c, a)), ElementsAre(a, c, b));
    EXPECT_THAT(order_after(cmd("movesliceabove", a, b)), ElementsAre(c, b, a));
    // Sorted by y: b at 10, c at 20, a at 30.
    EXPECT_THAT(order_after(cmd("ysortchildren", layer)), ElementsAre(b, c, a));
    expect({{cmd("setsortorder", b, 4)}, {cmd("getsortorder", b), 4}});
    // With 4, b goes last, while c and a have no number set and keep their order. The query that
    // follows reads 0 for b, so this call has also cleared the sort number.
    EXPECT_THAT(order_after(cmd("sortchildren", layer, 1)), ElementsAre(c, a, b));
    expect({
        {cmd("getsortorder", b)},
        {cmd("slicetoback", root), 0, "(5): slice to back: invalid on root slice"},
        {cmd("moveslicebelow", a, a), 0, "(2): moveslicebelow: tried to move a slice below itself"},
        {cmd("movesliceabove", a, a), 0, "(2): movesliceabove: tried to move a slice above itself"},
        {cmd("movesliceabove", a, root), 0, "(5): movesliceabove: Root shouldn't have siblings"},
    });
}

// Setters yield 0, so a setter plus a getter gives the getter's value, provided the operands run
// from left to right. Switches are reduced to 0 or 1: the 5, 256 and -1 passed here read back as
// 1.
TEST_F(SliceCommands, PlaceSlicesByEdgesAnchorsAndPadding) {
    // The paddings leave an area of 100 - 1 - 3 = 96 by 60 - 2 - 4 = 54, whose corner is on screen
    // at 10 + 1 = 11 and 20 + 2 = 22. When inner fills its parent, it gets that width of 96.
    const int outer = box(10, 20, 100, 60), inner = box(0, 0, 20, 10, outer);
    // slicescreenx and slicescreeny give the anchor point. Aligned to the right and bottom, it
    // lies at 11 + 96 + 5 = 112 and 22 + 54 - 6 = 70. Edges are measured from there: with a
    // centred anchor and a width of 20, the left edge is 5 - 10 = -5, and moving the right edge to
    // 50 puts x at 40. With a bottom anchor and a height of 10, a top edge at 50 puts y at 60.
    expect({
        {cmd("setleftpadding", outer, 1) + cmd("settoppadding", outer, 2)},
        {cmd("setrightpadding", outer, 3) + cmd("setbottompadding", outer, 4)},
        {cmd("getleftpadding", outer) * 10 + cmd("gettoppadding", outer), 12},
        {cmd("getrightpadding", outer) * 10 + cmd("getbottompadding", outer), 34},
        {cmd("slicescreenx", inner), 11},
        {cmd("slicescreeny", inner), 22},

        {cmd("sethorizalign", inner, 2) + cmd("sethorizanchor", inner, 1)},
        {cmd("setvertalign", inner, 2) + cmd("setvertanchor", inner, 2)},
        {cmd("setslicex", inner, 5) + cmd("setslicey", inner, -6)},
        {cmd("slicescreenx", inner), 112},
        {cmd("slicescreeny", inner), 70},
        {cmd("sliceedgex", inner, 0), -5},
        {cmd("sliceedgey", inner, 1), -11},
        {cmd("sliceedgex", inner, 3), 0, "(4): sliceedgex: invalid edge 3"},
        {cmd("setsliceedgex", inner, 2, 50) + cmd("slicex", inner), 40},
        {cmd("setsliceedgey", inner, 0, 50) + cmd("slicey", inner), 60},

        {cmd("slicecontains", outer, inner)},
        {cmd("clampslice", inner, outer)},
        {cmd("slicecontains", outer, inner), 1},
        {cmd("slicecontains", inner, outer)},
        {cmd("slicex", outer), 10},

        {cmd("setslicewidth", inner, 7) + cmd("slicewidth", inner), 7},
        {cmd("setsliceheight", inner, 8) + cmd("sliceheight", inner), 8},
        {cmd("fillparent", inner, 5) + cmd("isfillingparent", inner), 1},
        {cmd("slicewidth", inner), 96},
        {cmd("setslicewidth", inner, 7), 0,
         "(5): setslicewidth: slice handle 4 cannot be resized while filling parent"},
        {cmd("fillparent", inner, 0) + cmd("isfillingparent", inner)},
        {cmd("setspritevisible", inner, 0) + cmd("getslicevisible", inner)},
        {cmd("setslicevisible", inner, 256) + cmd("getslicevisible", inner), 1},
        {cmd("setsliceclip", inner, -1) + cmd("getsliceclip", inner), 1},
    });
}

TEST_F(SliceCommands, FindAndCountOverlappingSlices) {
    // In both directions child covers 10 to 19 and other 15 to 24, so the pixel 16, 16 lies in all
    // three slices.
    const int big = box(0, 0, 50, 50), child = box(10, 10, 10, 10, big), other = box(15, 15, 10, 10);
    // A negative index asks for the number of hits, any other for the hit at that place. The last
    // argument decides whether descendants count, which makes the total 3 or 2. findcollidingslice
    // leaves out the slice it is asked about. The far edge lies outside: other at 20 misses
    // child's 10 to 19, and once big is at 100, child's last column is 119 and 120 misses.
    expect({
        {cmd("sliceatpixel", layer, 16, 16, -1, 1), 3},
        {cmd("sliceatpixel", layer, 16, 16, -9, 0), 2},
        {cmd("sliceatpixel", layer, 16, 16, 0, 1), big},
        {cmd("sliceatpixel", layer, 16, 16, 1, 1), child},
        {cmd("sliceatpixel", layer, 16, 16, 1, 0), other},
        {cmd("sliceatpixel", layer, 16, 16, 3, 1)},
        {cmd("findcollidingslice", layer, other, -1, 1), 2},
        {cmd("findcollidingslice", layer, other, 1, 1), child},
        {cmd("slicecollide", child, other), 1},
        // A move counts before the next drawing.
        {cmd("setslicex", other, 20) + cmd("slicecollide", child, other)},
        {cmd("setslicex", big, 100) + cmd("slicecollidepoint", child, 119, 10), 1},
        {cmd("slicecollidepoint", child, 120, 10)},
    });
}

TEST_F(SliceCommands, LoadACollection) {
    const OwnedSlice saved(NewSliceByType(SliceKind::rectangle));
    // The lookup code 12 finds this text again in the loaded copy, and the x of 33 shows that its
    // position was stored.
    NewSliceByType(SliceKind::text, saved.get(), 12)->X = 33;
    // The 2 in the name is the number that loadslicecollection asks for. The saved rectangle
    // itself becomes a child of the script layer.
    ASSERT_TRUE(SliceSaveToFile(saved.get(), working_lump("slicetree_0_2.reld")));

    const int loaded = evaluate(game, cmd("loadslicecollection", 2));
    expect({
        {cmd("parentslice", loaded), layer},
        {cmd("sliceisrect", loaded), 1},
        {cmd("slicex", cmd("lookupslice", 12, loaded)), 33},
        {cmd("loadslicecollection", 3), 0, "(5): cmd461: invalid slice collection id 3"},
    });
}

TEST_F(SliceCommands, TheGameGoesOnWhenItsOwnSlicesAreFreed) {
    const int map = evaluate(game, cmd("lookupslice", slice_lookup::map_root, 0));
    // With the layer moved under the map, freeing the map frees the layer too, and spritelayer
    // then yields 0. The root's handle was taken earlier and stays usable.
    expect({{cmd("setparent", layer, map)}, {cmd("freeslice", map)}, {cmd("spritelayer")}});
    game.walk(Key::right);

    // With the script layer gone, new slices must still belong to the tree that ends with the game.
    expect({
        {cmd("parentslice", cmd("createtext")), root},
        {cmd("parentslice", cmd("loadherosprite", 0, -1)), root},
    });
}

TEST_F(SliceCommands, LoadAndReplaceEveryTypeOfSprite) {
    // The rows stand in the order of the type numbers, 0 to 8, so a row's index is both what
    // getspritetype must return and the index into sprite_types.
    const std::pair<CommandName, CommandName> by_type[] = {
        {CommandName("loadherosprite"), CommandName("replaceherosprite")},
        {CommandName("loadsmallenemysprite"), CommandName("replacesmallenemysprite")},
        {CommandName("loadmediumenemysprite"), CommandName("replacemediumenemysprite")},
        {CommandName("loadlargeenemysprite"), CommandName("replacelargeenemysprite")},
        {CommandName("loadwalkaboutsprite"), CommandName("replacewalkaboutsprite")},
        {CommandName("loadweaponsprite"), CommandName("replaceweaponsprite")},
        {CommandName("loadattacksprite"), CommandName("replaceattacksprite")},
        {CommandName("loadbordersprite"), CommandName("replacebordersprite")},
        {CommandName("loadportraitsprite"), CommandName("replaceportraitsprite")},
    };
    // A single sprite passes through all the types. It starts as a portrait, type 8, so that even
    // the first replacement, with type 0, is a real change.
    const int sprite = evaluate(game, cmd("loadportraitsprite", 0, -1));
    int type = 0;
    for (const auto& [load, replace] : by_type) {
        // The type number also serves as the palette given to the replacing command, so a palette
        // left over from the previous round would be noticed.
        expect({
            {cmd("getspritetype", cmd(load, 0, -1)), type},
            {cmd(replace, sprite, 0, type) + cmd("getspritetype", sprite), type},
            {cmd("getspritepalette", sprite), type},
            {cmd("slicewidth", sprite), sprite_types[type].width},
            {cmd("spriteframecount", sprite), sprite_types[type].frames},
        });
        ++type;
    }
}

TEST_F(SliceCommands, ChangeAndCloneSprites) {
    const int sprite = evaluate(game, cmd("loadwalkaboutsprite", 0, -1)), plain = box(0, 0, 1, 1);
    // The rows need the clone's handle before clonesprite has run, so it is predicted: sprite is
    // 3, plain 4 and the clone 5. This holds because the refused loadwalkaboutsprite uses up no
    // handle.
    const int clone = plain + 1;
    // Palette, frame and flipping pass to the clone, but its position does not: the original is at
    // y 6 and the clone at 0. The refused frame 99 leaves frame 5 in place.
    expect({
        {cmd("loadwalkaboutsprite", 1, -1), 0, "(4): loadwalkaboutsprite: invalid sprite number 1"},
        {cmd("getspritepalette", sprite), -1},
        {cmd("setspritepalette", sprite, 3)},
        {cmd("setspriteframe", sprite, 5)},
        {cmd("setspriteframe", sprite, 99), 0,
         "(5): setspriteframe: Sprite frame 99 is out of range for Walkabout sprites, valid range 0 to 7"},
        {cmd("horizflipsprite", sprite, 2)},
        {cmd("placespriteslice", sprite, 4, 6) + cmd("slicey", sprite), 6},

        {cmd("clonesprite", sprite), clone},
        {cmd("sliceissprite", clone), 1},
        {cmd("getspritesetnumber", clone)},
        {cmd("getspritepalette", clone), 3},
        {cmd("getspriteframe", clone), 5},
        {cmd("spriteishorizflipped", clone), 1},
        {cmd("spriteisvertflipped", clone)},
        {cmd("slicey", clone)},
        {cmd("vertflipsprite", clone, 1) + cmd("spriteisvertflipped", clone), 1},
        {cmd("spriteishorizflipped", clone), 1},
        {cmd("freesprite", clone) + cmd("slicehandlevalid", clone)},

        {cmd("getspritetype", plain), -1},
        {cmd("sliceiscontainer", plain), 1},
        {cmd("getspriteframe", plain), 0, "(5): getspriteframe: slice handle 4 is not a sprite"},
        {cmd("freesprite", plain), 0, "(5): free sprite: slice 4 is a Container"},
    });
}

TEST_F(SliceCommands, ChangeRectangles) {
    // Predicted as the next free handle. A bad style is reported, yet createrect still makes the
    // rectangle and returns it, with style -1.
    const int rect = root + 1;
    // Several refused values lie just beyond accepted ones: style 15 after 14, border -3 after -2,
    // transparency 3 after 2. The second rectangle has no size and so cannot hide the first one
    // from the pixel checks, which rely on the transparency and border set near the end.
    expect({
        {cmd("createrect", 50, 20, 15), rect, "(4): createrect: invalid style 15"},
        {cmd("getrectstyle", rect), -1},
        {cmd("getrectstyle", cmd("createrect", 0, 0, 14)), 14},
        {cmd("setrectstyle", rect, 2) + cmd("getrectstyle", rect), 2},
        {cmd("setrectfgcol", rect, 40) + cmd("getrectfgcol", rect), 40},
        {cmd("setrectbgcol", rect, 50) + cmd("getrectbgcol", rect), 50},
        {cmd("setrectbgcol", rect, 256), 0, "(4): setrectbgcol: invalid bgcol 256"},
        {cmd("setrectborder", rect, -2) + cmd("getrectborder", rect), -2},
        {cmd("setrectborder", rect, -3), 0, "(4): setrectborder: invalid border -3"},
        {cmd("setrecttrans", rect, 2) + cmd("getrecttrans", rect), 2},
        {cmd("setrecttrans", rect, 3), 0, "(4): setrecttrans: invalid transparency 3"},
        {cmd("setrecttrans", rect, 0) + cmd("setrectborder", rect, -1)},
        {cmd("setrectfgcol", layer, 1), 0, "(5): setrectfgcol: Special is not a rect"},
    });
    // A width of 50 makes x 49 the last column, where the border shows the foreground color, while
    // x 40 shows the background.
    EXPECT_EQ(game.picture().at(49, 10), 40);
    EXPECT_EQ(game.picture().at(40, 10), 50);
}

TEST_F(SliceCommands, ChangeTextsAndGrids) {
    const int text = evaluate(game, cmd("createtext")),
              grid = evaluate(game, cmd("creategrid", 90, 40, 2, 3));
    // Nine characters of 8 pixels give the width of 72. It is read after string 4 has been
    // cleared, so the slice keeps a copy of the text.
    plotstrings[4].text = "two words";
    // Without wrap the text determines the width, so a resize is refused until setwrap has been
    // called. A row count of 0 changes nothing and the grid keeps its 2 rows.
    expect({
        {cmd("sliceistext", text) * 10 + cmd("sliceisgrid", text), 10},
        {cmd("setslicetext", text, 4) + cmd("clearstring", 4)},
        {cmd("slicewidth", text), 72},
        {cmd("settextcolor", text, 9) + cmd("gettextcolor", text), 9},
        {cmd("settextcolor", text, 256), 0, "(4): settextcolor: invalid color 256"},
        {cmd("settextbg", text, 3) + cmd("gettextbg", text), 3},
        {cmd("setoutline", text, 7) + cmd("getoutline", text), 1},
        {cmd("setslicewidth", text, 48), 0,
         "(5): setslicewidth: text slice handle 3 cannot be resized unless wrap is enabled"},
        {cmd("setwrap", text, 7) + cmd("getwrap", text), 1},
        {cmd("setslicewidth", text, 48)},

        {cmd("setgridrows", grid, 0) + cmd("getgridrows", grid), 2},
        {cmd("setgridcolumns", grid, 5) + cmd("getgridcolumns", grid), 5},
        {cmd("setgridrows", grid, 4) + cmd("getgridrows", grid), 4},
        {cmd("showgridlines", grid, 1) + cmd("gridlinesshown", grid), 1},
        {cmd("getgridrows", text), 0, "(5): cmd458: slice handle 3 is not a grid"},
        {cmd("freeslice", grid)},
    });
    // A width of 48 holds six characters, so the second word moves to a line of its own. Its color
    // 9 shows that the refused 256 had no effect.
    const std::optional<ScreenText> second_line = game.find("words");
    ASSERT_TRUE(second_line) << game.text();
    EXPECT_EQ(second_line->color, 9);
    EXPECT_GE(second_line->y, 10);
}

} // namespace
