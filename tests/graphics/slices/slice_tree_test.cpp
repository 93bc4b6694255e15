/*
 * Builds small slice trees, runs the engine's slice operations on them and compares the result
 * with literal expectations. Tree tests reduce a tree to a string such as "r(a(b(c))de)", so one
 * comparison covers names, order and nesting, while layout tests compare screen rectangles worked
 * out from a box at 10, 20. File tests save, load and save again, or feed the loader hand-made
 * documents. Complaints from the engine are collected by the script error and log helpers; because
 * the "take" helpers also empty what they return, the order of those calls decides which step a
 * message is attributed to.
 */
#include "foundation/numbers.h"
#include "foundation/reload/document_file.h"
#include "graphics/slices/game_slices.h"
#include "graphics/slices/grid_slice.h"
#include "graphics/slices/menu_slice.h"
#include "graphics/slices/slice_draw.h"
#include "graphics/slices/slice_file.h"
#include "graphics/slices/slice_hit_tests.h"
#include "graphics/slices/slice_tree.h"
#include "graphics/slices/sprite_slice.h"
#include "graphics/slices/text_slice.h"
#include "slice_testing.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <array>

using testing::HasSubstr;

namespace {

// The letter is stored as the slice's lookup code, so the same character serves LookupSliceFrom
// and the strings made by shape. Without a parent the new slice belongs to no tree, and the caller
// has to take ownership of it.
Slice* named(char name, Slice* parent = nullptr) {
    return NewSliceByType(SliceKind::container, parent, name);
}

// The names in a subtree, as in "r(a(b)c)". Checks every link on the way.
std::string shape(const Slice* slice) {
    std::string children;
    const Slice* previous = nullptr;
    int count = 0;
    // After the loop, previous is the last child visited, or null for a childless slice, which is
    // what LastChild is compared with below. A broken link fails an expectation but does not stop
    // the walk.
    for (const Slice* child = slice->FirstChild; child; previous = child, child = child->NextSibling) {
        EXPECT_EQ(child->Parent, slice);
        EXPECT_EQ(child->PrevSibling, previous);
        EXPECT_EQ(IndexAmongSiblings(child), count++);
        children += shape(child);
    }
    EXPECT_EQ(LastChild(slice), previous);
    EXPECT_EQ(slice->NumChildren, count);
    // The code is narrowed to one character, so the string is readable just for slices named by a
    // letter. A leaf gets no brackets: b holding c gives "b(c)", c alone gives "c".
    return static_cast<char>(slice->Lookup) + (children.empty() ? "" : "(" + children + ")");
}

// Starts each test with r(a(b(c))de). The letters are plain pointers into the tree held by owner,
// so they must not be used once a test has deleted their slices.
struct SliceTree : testing::Test {
    // Has to stay the first member: members are initialised in order of declaration, and the ones
    // below are parented to r, which comes from owner.
    OwnedSlice owner{named('r')};
    Slice* r = owner.get();
    Slice* a = named('a', r);
    Slice* b = named('b', a);
    Slice* c = named('c', b);
    Slice* d = named('d', r);
    Slice* e = named('e', r);

    // Needed before a test makes a bad call, so that take_script_errors can hand back the messages
    // for comparison.
    SliceTree() { catch_script_errors(); }
};

TEST_F(SliceTree, MovesSlicesWithTheirSubtrees) {
    EXPECT_EQ(shape(r), "r(a(b(c))de)");
    // Giving a slice the parent it already has is not a no-op: a moves behind its siblings and
    // takes b and c with it.
    SetSliceParent(a, r);
    EXPECT_EQ(shape(r), "r(dea(b(c)))");
    // The slice to move is the second argument. Here b leaves a for a place in front of d, one
    // level higher, and keeps its child c.
    InsertSliceBefore(d, b);
    EXPECT_EQ(shape(r), "r(b(c)dea)");
    InsertSliceBefore(a, d);
    EXPECT_EQ(shape(r), "r(b(c)eda)");
    // The two need not be neighbours: a and b stand at opposite ends of r's children, and e and d
    // between them keep their order.
    SwapSiblingSlices(a, b);
    EXPECT_EQ(shape(r), "r(aedb(c))");
    SetSliceParent(b, nullptr);
    // Once detached, b is no longer covered by the fixture's owner. The temporary OwnedSlice takes
    // it over and lives until the end of the full expression, long enough for shape to read it.
    EXPECT_EQ(shape(r) + shape(OwnedSlice(b).get()), "r(aed)b(c)");
    DeleteSliceChildren(r);
    EXPECT_EQ(shape(r), "r");
    EXPECT_EQ(take_script_errors(), "");
}

TEST_F(SliceTree, RefusesImpossibleMoves) {
    SetSliceParent(e, e);
    SetSliceParent(a, c);
    InsertSliceBefore(c, a);
    InsertSliceBefore(r, e);
    SwapSiblingSlices(a, b);
    // This call and the next leave d and a where they already are, since a stands directly before
    // d. They are accepted silently, which is why seven calls produce five messages.
    InsertSliceBefore(d, d);
    InsertSliceBefore(d, a);
    // A refused move must leave the tree untouched, so the starting shape is expected after the
    // whole series.
    EXPECT_EQ(shape(r), "r(a(b(c))de)");
    EXPECT_EQ(take_script_errors(),
              "5 Attempted to parent a slice to itself or descendents!\n"
              "5 Attempted to parent a slice to itself or descendents!\n"
              "5 InsertSliceBefore: attempted to parent a slice to itself or descendents\n"
              "5 InsertSliceBefore: Root shouldn't have siblings\n"
              "5 SwapSiblingSlices: slices are not siblings\n");
}

TEST_F(SliceTree, SortsWithoutReorderingEqualKeys) {
    // The children are now a, d, e, f with Y of 5, 3, 5, 1. Sorting gives f, d, a, e: a and e tie
    // at 5 and keep their earlier order.
    named('f', r)->Y = 1;
    a->Y = e->Y = 5;
    d->Y = 3;
    YSortChildSlices(r);
    EXPECT_EQ(shape(r), "r(fda(b(c))e)");

    // The others still have the SortOrder they were created with, so e alone moves to the front
    // and f, d, a must stay as the previous sort left them.
    e->SortOrder = -1;
    // The second argument decides whether the keys survive: with false e keeps its -1, with true
    // it is back at 0 after the sort.
    CustomSortChildSlices(r, false);
    EXPECT_EQ(shape(r), "r(efda(b(c)))");
    EXPECT_EQ(e->SortOrder, -1);
    CustomSortChildSlices(r, true);
    EXPECT_EQ(e->SortOrder, 0);
}

TEST_F(SliceTree, LooksUpCodesOnlyInsideTheSubtree) {
    // A second slice with code 'c', nearer to r than the first. The lookup must still return the
    // fixture's c, because the search goes down through a and b before it reaches e.
    named('c', e);
    // Adds a slice that is given no code. Looking up 0 must not return it, since 0 means that
    // there is nothing to look for.
    NewSlice(r);
    EXPECT_EQ(LookupSliceFrom('c', r), c);
    EXPECT_EQ(LookupSliceFrom('a', a), a);
    EXPECT_EQ(LookupSliceFrom('d', a), nullptr);
    EXPECT_EQ(LookupSliceFrom(0, r), nullptr);
}

TEST_F(SliceTree, ClonesLooksButNotHandlesOrExtraWords) {
    // The kind changes in place: the pointer b stays valid and c remains its child, as the shape
    // of the copy shows later.
    ReplaceSliceType(b, NewTextSlice(nullptr, {.s = "hello", .first_line = 3}));
    b->PaddingLeft = 4;
    b->Visible = false;
    b->Extra1 = b->SortOrder = 9;

    const OwnedSlice copy(CloneSliceTree(r));
    EXPECT_EQ(shape(copy.get()), "r(a(b(c))de)");
    Slice* text = LookupSliceFrom('b', copy.get());
    EXPECT_EQ(GetTextSliceData(text)->s, "hello");
    // The scroll position 3 is not carried over, although the text itself is. Extra1 and
    // SortOrder, both 9 in the original, likewise start again at 0 in the copy.
    EXPECT_EQ(GetTextSliceData(text)->first_line, 0);
    EXPECT_EQ(text->PaddingLeft, 4);
    EXPECT_FALSE(text->Visible);
    EXPECT_EQ(text->Extra1 + text->SortOrder, 0);
}

TEST_F(SliceTree, DeletionReleasesEveryHandleAndReportsWrongOnes) {
    // Static because the lambdas below capture nothing and can therefore reach only variables of
    // static storage.
    static std::array<Slice*, 3> table;
    static std::string freed;
    // Handles count from 1, so handle 2 is table[1]. Handle 4 has no entry and yields null, which
    // the deletion must report rather than write through.
    graphics_hooks.slice_handle_entry = [](int handle) { return handle <= 3 ? &table[handle - 1] : nullptr; };
    graphics_hooks.slice_handle_freed = [](int handle) { freed += std::to_string(handle); };
    table = {a, c, e};
    a->TableSlot = 1;
    c->TableSlot = 2;
    // A deliberately wrong handle: entry 3 belongs to e. Deleting b must report the mismatch and
    // leave that entry alone.
    b->TableSlot = 3;
    named('f', c)->TableSlot = 4;

    DeleteSlice(a);
    EXPECT_EQ(shape(r), "r(de)");
    EXPECT_THAT(table, testing::ElementsAre(nullptr, nullptr, e));
    // Just the two matching handles are released, a's before that of its descendant c. The wrong
    // handles 3 and 4 do not reach the hook.
    EXPECT_EQ(freed, "12");
    // The numbers in the messages match the order of creation: r is first, b third, e sixth, and
    // f, added in this test, seventh.
    EXPECT_EQ(take_script_errors(), "7 DeleteSlice: TableSlot mismatch! Slice 3 slot is 3 which has 6\n"
                                    "7 DeleteSlice: TableSlot for 7 is invalid: 4\n");
}

// The engine's own slices turn null when a script frees them, so any of these can be given one.
TEST(NullSlices, AreLoggedAndOtherwiseHarmless) {
    int n = 0;
    DrawSlice(nullptr, 0);
    OrphanSlice(nullptr);
    SetSliceParent(nullptr, nullptr);
    DeleteSliceChildren(nullptr);
    YSortChildSlices(nullptr);
    ChangeGridSlice(nullptr, 1, 1);
    DefaultChildRefresh(ScreenSlice, nullptr);
    GridChildRefresh(ScreenSlice, nullptr);
    EXPECT_EQ(FindSliceAtPoint(nullptr, 0, 0, n, true), nullptr);
    // Emptying the log here matters: the second group of calls is checked for the absence of "null
    // ptr", and leftovers from the first group would make that check fail.
    const std::string log = take_log();
    for (const std::string name : {"DrawSlice", "OrphanSlice", "SetSliceParent", "DeleteSliceChildren",
                                   "YSortChildSlices:", "ChangeGridSlice", "DefaultChildRefresh",
                                   "GridChildRefresh", "FindSliceAtPoint"})
        EXPECT_THAT(log, HasSubstr(name + " null ptr"));

    // For these calls null is an ordinary input with a quiet answer, unlike the group above, where
    // it is logged.
    DeleteSlice(nullptr);
    RefreshSliceScreenPos(nullptr);
    SliceClamp(nullptr, nullptr);
    EXPECT_FALSE(SliceContains(nullptr, nullptr));
    EXPECT_EQ(LookupSlice(slice_lookup::map_root), nullptr);
    EXPECT_THAT(logged(), Not(HasSubstr("null ptr")));
}

TEST(GameSlices, PointersBecomeNullWhenAScriptFreesTheirSlices) {
    SetupGameSlices();
    EXPECT_EQ(LookupSlice(-101003), MapLayerSlices[3]);
    EXPECT_EQ(TextBoxLayerSlice->Width, 320);

    Slice* container = NewSliceByType(SliceKind::container, ScriptLayerSlice);
    // Puts an engine-owned layer under a script's container, so that deleting the container frees
    // the layer without naming it. Both the engine's reference and the copy must notice.
    SetSliceParent(MapLayerSlices[2], container);
    const SliceRef copy = MapLayerSlices[2];
    DeleteSlice(container);
    EXPECT_FALSE(MapLayerSlices[2] || copy);
    EXPECT_TRUE(MapLayerSlices[3]);

    DeleteSlice(MapLayerSlices[1]);
    // Layers 1 and 2 are gone already. Removing from the end until two children remain leaves
    // layers 0 and 3, which are the ones expected in the listing below.
    while (MapRootSlice->NumChildren > 2)
        DeleteSlice(LastChild(MapRootSlice));
    DestroyGameSlices(true);
    EXPECT_FALSE(SliceTreeRoot || MapRootSlice || MapLayerSlices[0] || StringLayerSlice);
    // The listing shows the slices still alive when the destruction began. The optional \r accepts
    // either kind of line ending.
    EXPECT_THAT(logged(), testing::ContainsRegex("Root \r?\n Container maproot\r?\n  Map map_layer0\r?\n"
                                                 "  Map map_layer3\r?\n Special script_layer"));
}

// The box covers x from 10 up to 110 and y from 20 up to 70, with the far edges outside it. The
// expected numbers in the layout tests follow from these edges.
struct SliceLayout : testing::Test {
    OwnedSlice root{NewSliceByType(SliceKind::root)};
    Slice* box = add_slice(root.get(), {10, 20, 100, 50});
};

TEST_F(SliceLayout, PlacesChildrenInThePaddedBox) {
    box->PaddingTop = 3;
    box->PaddingLeft = 4;
    box->PaddingRight = 5;
    box->PaddingBottom = 6;
    // The padding leaves an inner area at 14, 23 of 91 by 41. The negative height checks that
    // anchoring also works for a slice that extends upwards.
    Slice* child = add_slice(box, {1, 2, 5, -5});

    const struct {
        // A position is inner edge plus offset minus anchor. Centre alignment gives x = 14 + 45 +
        // 1 = 60; far alignment and anchor give x = 14 + 91 + 1 - 5 = 101. Halves are cut towards
        // zero, so a height of -5 anchored at its centre adds 2: y = 25 + 2 = 27. The unknown edge
        // 7 leaves the bare offsets 1, 2.
        int align, anchor, x, y;
    } cases[] = {{0, 0, 15, 25}, {1, 0, 60, 45},  {2, 0, 106, 66},
                 {0, 1, 13, 27}, {2, 2, 101, 71}, {7, 7, 1, 2}};
    for (const auto& each : cases) {
        child->AlignHoriz = child->AlignVert = static_cast<SliceEdge>(each.align);
        child->AnchorHoriz = child->AnchorVert = static_cast<SliceEdge>(each.anchor);
        EXPECT_EQ(screen_area(child), (SliceArea{each.x, each.y, 5, -5})) << each.align << each.anchor;
    }
    // Filling ignores the child's own position and size and takes the whole inner area.
    child->Fill = true;
    EXPECT_EQ(screen_area(child), (SliceArea{14, 23, 91, 41}));

    // A slice of the root kind stays at 0, 0 of the screen whatever its parent or its own X and Y,
    // but keeps its size.
    Slice* on_screen = add_slice(box, {7, 7, 1, 1}, SliceKind::root);
    EXPECT_EQ(screen_area(on_screen), (SliceArea{0, 0, 1, 1}));
}

TEST_F(SliceLayout, GridsGiveEachChildACellAndGoOnBelow) {
    Slice* grid = add_slice(box, {0, 0, 100, 50}, SliceKind::grid);
    ChangeGridSlice(grid, 2, 3);
    // Counts below 1 are not accepted and the 2 rows and 3 columns stay, as the cells below show.
    ChangeGridSlice(grid, 0, -1);
    std::array<Slice*, 8> children{};
    for (Slice*& child : children)
        child = add_slice(grid, {0, 0, 4, 4});
    // Child 4 is in row 1, column 1. Cells are 100 / 3 = 33 wide and 50 / 2 = 25 high, with the
    // remainder of the width unused. Child 7 falls in a third row, below the grid's own area.
    EXPECT_EQ(screen_area(children[4]), (SliceArea{10 + 33, 20 + 25, 4, 4}));
    EXPECT_EQ(screen_area(children[7]), (SliceArea{10 + 33, 20 + 50, 4, 4}));

    // Padding applies to every cell, not to the grid as a whole. The last column starts at 66 and
    // loses 2 of its 33, so its right edge is 66 + 31 = 97.
    grid->PaddingRight = 2;
    children[2]->AlignHoriz = SliceEdge::right;
    children[3]->Fill = true;
    EXPECT_EQ(screen_area(children[2]), (SliceArea{10 + 97, 20, 4, 4}));
    EXPECT_EQ(screen_area(children[3]), (SliceArea{10, 20 + 25, 31, 25}));
}

TEST_F(SliceLayout, ClampsToTheSideThatWasOverrun) {
    // The first slice overruns left and bottom, so x becomes 10 and y becomes 70 - 10 = 60. The
    // third is larger than the box: the left edge wins in x, while in y just the bottom is
    // overrun, which gives 70 - 200 = -130. Being too large, it is still not contained afterwards.
    const std::pair<SliceArea, SliceArea> cases[] = {{{0, 90, 10, 10}, {10, 60, 10, 10}},
                                                     {{30, 30, 10, 10}, {30, 30, 10, 10}},
                                                     {{5, 25, 200, 200}, {10, -130, 200, 200}}};
    for (const auto& [before, after] : cases) {
        Slice* slice = add_slice(root.get(), before);
        SliceClamp(box, slice);
        EXPECT_EQ(screen_area(slice), after);
        EXPECT_EQ(SliceContains(box, slice), after.width == 10);
    }
    catch_script_errors();
    box->Fill = true;
    SliceClamp(root.get(), box);
    EXPECT_EQ(take_script_errors(), "5 SliceClamp cannot move slices with .Fill=ON\n");
}

TEST_F(SliceLayout, SlicesThatOnlyTouchDoNotCollide) {
    // The collision tests work on screen positions, so both slices are refreshed before they are
    // compared.
    RefreshSliceScreenPos(box);
    // At 0 the other slice ends at 10, where the box begins, and at 110 it begins where the box
    // ends: neither overlaps. The last value is so far left that its distance from the box's right
    // edge, 110, does not fit in 32 bits.
    for (const auto& [x, collides] :
         {std::pair{0, false}, {1, true}, {109, true}, {110, false}, {int32_min + 50, false}}) {
        Slice* other = add_slice(root.get(), {x, 20, 10, 10});
        RefreshSliceScreenPos(other);
        EXPECT_EQ(SliceCollide(box, other), collides) << x;
    }
    EXPECT_TRUE(SliceCollidePoint(box, 109, 69));
    EXPECT_FALSE(SliceCollidePoint(box, 110, 69));
}

TEST_F(SliceLayout, SearchesCountMatchesInDrawingOrder) {
    Slice* special = add_slice(root.get(), {0, 0, 50, 50}, SliceKind::special);
    Slice* hidden = add_slice(special, {15, 25, 5, 5});
    hidden->Visible = false;
    Slice* inner = add_slice(box, {0, 0, 10, 10});

    // FindSliceAtPoint counts n down as it passes matches, so the lambda takes n by value and
    // returns what is left of it along with the slice.
    const auto at_point = [&](int n, bool descend) {
        Slice* found = FindSliceAtPoint(root.get(), 16, 26, n, descend);
        return std::pair(found, n);
    };
    // Match 0 is box, 1 is inner and 2 is hidden. The special slice covers the point too but is
    // not counted, while its invisible child is.
    EXPECT_EQ(at_point(1, true), std::pair(inner, 0));
    EXPECT_EQ(at_point(2, true), std::pair(hidden, 0));
    // Starting at -1, n never reaches a match and simply counts them: three with descent leaves
    // -4, and box alone leaves -2.
    EXPECT_EQ(at_point(-1, true).second, -4);
    EXPECT_EQ(at_point(-1, false).second, -2);

    int n = 0;
    // The box is not reported as colliding with itself, nor is its child inner, which lies within
    // it. The first slice left is hidden.
    EXPECT_EQ(FindSliceCollision(root.get(), box, n, true), hidden);
}

TEST(SliceFiles, KeepTypesPropertiesAndOrder) {
    const OwnedSlice grid(NewGridSlice(nullptr, {.show = true}));
    ChangeGridSlice(grid.get(), 2, 3);
    grid->Lookup = 'g';
    // Gives each text a different colour and a trailing line break, so that a swapped child or a
    // trimmed string would show after loading.
    for (const char name : {'a', 'b', 'c'})
        NewTextSlice(grid.get(), {.s = {name, '\n'}, .col = name, .wrap = true})->Lookup = name;
    Slice* sprite = NewSliceByType(SliceKind::sprite, named('d', grid->FirstChild), 's');
    ChangeSpriteSlice(sprite,
                      {.spritetype = sprite_type::walkabout, .record = 2, .frame = 5, .flipVert = true});
    sprite->AnchorVert = SliceEdge::bottom;
    sprite->Extra2 = int32_min;
    ASSERT_TRUE(SliceSaveToFile(grid.get(), "first.reld"));

    const OwnedSlice loaded(NewSlice(nullptr));
    SliceLoadFromFile(loaded.get(), "first.reld");
    EXPECT_EQ(shape(loaded.get()), "g(a(d(s))bc)");
    EXPECT_EQ(GetGridSliceData(loaded.get())->cols, 3);
    EXPECT_EQ(GetTextSliceData(LastChild(loaded.get()))->s, "c\n");
    EXPECT_EQ(GetSpriteSliceData(LookupSliceFrom('s', loaded.get()))->frame, 5);
    EXPECT_EQ(LookupSliceFrom('s', loaded.get())->Extra2, int32_min);
    ASSERT_TRUE(SliceSaveToFile(loaded.get(), "second.reld"));
    // Equal bytes cover the properties that are not checked one by one: anything lost or altered
    // in loading would make the second file differ.
    EXPECT_EQ(file_content("first.reld"), file_content("second.reld"));
    EXPECT_EQ(logged(), "");

    // Loading into a slice that already has children adds the file's children behind them and logs
    // the fact; it does not replace them.
    SliceLoadFromFile(loaded.get(), "first.reld");
    EXPECT_EQ(shape(loaded.get()), "g(a(d(s))bca(d(s))bc)");
    EXPECT_THAT(logged(), HasSubstr("SliceLoadFromNode slice already has 3 children"));
}

TEST(SliceFiles, NameTheirPropertiesInAFixedOrder) {
    const std::string common =
        "x=0 y=0 w=0 h=0 vis=-1 clip=0 alignh=0 alignv=0 anchorh=0 anchorv=0 padt=0 padl=0 "
        "padr=0 padb=0 fill=0 extra0=0 extra1=0 extra2=0 type=";
    const std::pair<SliceKind, std::string> cases[] = {
        {SliceKind::container, "Container "},
        {SliceKind::rectangle, "Rectangle style=-1 fg=0 bg=0 trans=0 border=-1 fuzzfactor=50 "},
        {SliceKind::text, "Text s= col=0 outline=0 wrap=0 bgcol=0 "},
        {SliceKind::sprite, "Sprite sprtype=0 rec=0 pal=-1 frame=0 fliph=0 flipv=0 "},
        {SliceKind::grid, "Grid cols=1 rows=1 show=0 "},
        {SliceKind::map, "Map "},
        {SliceKind::menu_item, "MenuItem "},
    };
    for (const auto& [type, own] : cases) {
        const auto document = Reload::CreateDocumentWithRoot("");
        // The temporary owner keeps the new slice alive until the call has returned, by which time
        // its properties have been copied into the document.
        SliceSaveToNode(OwnedSlice(NewSliceByType(type)).get(), DocumentRoot(document.get()));
        std::string written;
        for (Reload::Node* node : Children(DocumentRoot(document.get())))
            written += NodeName(node) + "=" + GetString(node) + " ";
        EXPECT_EQ(written, common + own);
    }
}

// Menus are built from the game's menu definitions, so a slice file keeps only their place in the tree.
TEST(SliceFiles, KeepNothingOfAMenuButItsPlaceAndSaySo) {
    const OwnedSlice root(NewSlice(nullptr));
    Slice* menu = NewMenuSlice(root.get(), {.selected = 1});
    NewMenuItemSlice(menu, {.caption = "Items"})->Lookup = 'i';
    ASSERT_TRUE(SliceSaveToFile(root.get(), "menu.reld"));
    EXPECT_EQ(take_log(), "SaveMenuSlice not implemented\r\nSaveMenuItemSlice not implemented\r\n");

    const OwnedSlice loaded(NewSlice(nullptr));
    SliceLoadFromFile(loaded.get(), "menu.reld");
    Slice* item = LookupSliceFrom('i', loaded.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Parent->SliceType, SliceKind::menu);
    // The menu was saved with item 1 selected, so 0 shows that its state was dropped, just like
    // the item's caption.
    EXPECT_EQ(GetMenuSliceData(item->Parent)->selected, 0);
    EXPECT_EQ(GetMenuItemSliceData(item)->caption, "");
    EXPECT_EQ(take_log(), "LoadMenuSlice not implemented\r\nLoadMenuItemSlice not implemented\r\n");
}

TEST(SliceFiles, LoadFromLiteralBytes) {
    // The document is spelled out by hand rather than saved first, so the reader is tested
    // independently of the writer.
    const std::string header = "RELD" + bytes({1, 13, 0, 0, 0, 40, 0, 0, 0});
    const std::string root = bytes({23, 0, 0, 0, 0, 0, 2});
    const std::string x = bytes({4, 0, 0, 0, 1, 1, 0xFE, 0});
    const std::string type = bytes({8, 0, 0, 0, 2, 6, 4}) + "Text" + bytes({0});
    put_file("text.reld", header + root + x + type + bytes({2, 1, 'x', 4}) + "type");

    const OwnedSlice slice(NewSlice(nullptr));
    SliceLoadFromFile(slice.get(), "text.reld");
    EXPECT_EQ(slice->SliceType, SliceKind::text);
    EXPECT_EQ(slice->X, -2);
}

TEST(SliceFiles, RepairOrLogWhatTheyCannotUse) {
    const auto document = Reload::CreateDocumentWithRoot("");
    Reload::Node* list = AppendChildNode(DocumentRoot(document.get()), "children");
    const auto add = [&](const char* type, const char* property, int value) {
        Reload::Node* node = AppendChildNode(list, "any");
        AppendChildNodeStr(node, "type", type);
        AppendChildNodeInt(node, property, value);
    };
    // Each of these nodes has something the loader cannot use: a grid without rows is raised to 1,
    // an unknown sprite type falls back to 0, and the misspelt kind "grid" becomes a root slice.
    add("Grid", "rows", 0);
    add("Sprite", "sprtype", 9);
    add("grid", "w", 7);

    const OwnedSlice top(add_slice(nullptr, {1, 2, 3, 4}));
    // A failed load must leave the slice as it was, hence the width of 3 below.
    SliceLoadFromFile(top.get(), "missing.reld");
    EXPECT_EQ(top->Width, 3);
    EXPECT_THAT(take_log(), HasSubstr("Reload.LoadDocument failed in SliceLoadFromFile"));

    SliceLoadFromNode(top.get(), DocumentRoot(document.get()));
    EXPECT_EQ(top->SliceType, SliceKind::container);
    // The top node has no properties but its children, and a missing one reads as zero: the width
    // of 3 is overwritten and the slice turns invisible.
    EXPECT_EQ(top->Width, 0);
    EXPECT_FALSE(top->Visible);
    EXPECT_EQ(GetGridSliceData(top->FirstChild)->rows, 1);
    EXPECT_EQ(GetSpriteSliceData(top->FirstChild->NextSibling)->spritetype, 0);
    const Slice* unknown = LastChild(top.get());
    EXPECT_EQ(unknown->SliceType, SliceKind::root);
    // The unknown kind does not cost the node its other properties: the width is still read.
    EXPECT_EQ(unknown->Width, 7);
    EXPECT_EQ(unknown->AttachMode, SliceAttachment::slice);
    EXPECT_THAT(logged(),
                AllOf(HasSubstr("Bad type while loading slice from node"), HasSubstr("invalid sprite type 9"),
                      HasSubstr("Unrecognized slice name \"grid\"")));
}

} // namespace
