/*
 * Drives the widgets with simulated keys and checks what they return, or lets them draw on one
 * page and compares it pixel by pixel with a second page drawn by simpler primitives. Key tests
 * are tables in which each row gives a key and the state expected after it; in the cursor tables
 * the state carries over from row to row, so the order of rows matters. Drawing tests end with a
 * comparison of the whole page, which also proves that calls expected to draw nothing left no
 * mark.
 */
#include "foundation/hooks.h"
#include "foundation/numbers.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/sprite_cache.h"
#include "graphics/sprite_types.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/list_keys.h"
#include "graphics/widgets/number_entry.h"
#include "graphics/widgets/scrollbar.h"
#include "graphics/widgets/standard_menu.h"
#include "support/fake_backend.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

using testing::HasSubstr;

namespace {

constexpr int page = 0;
constexpr int expected_page = 1;

// Makes this a tick in which just these keys are struck.
void strike(std::initializer_list<Key> keys) {
    // The first poll records every key as up. Without it, a key also used in the previous tick
    // would count as held down rather than newly struck.
    release_all_keys();
    pollkeys();
    for (const Key key : keys)
        hold_key(key);
    pollkeys();
}

bool matches_expected_page() {
    // The end of the range is the row just past the last one, so the comparison covers the entire
    // image.
    return std::equal(page_frame(page)->image, page_frame(page)->row(screen_height),
                      page_frame(expected_page)->image);
}

struct Widgets : testing::Test {
    Widgets() {
        start_fake_graphics();
        // Numbers the colours 100, 101 and so on, so that a widget using the wrong entry paints a
        // visibly different pixel. The entries from the first border sprite onwards are left out,
        // because they name sprites and not colours.
        std::iota(ui_colors.begin(), ui_colors.begin() + ui_color::box_border_sprite(0), 100);
        page_fill(page, 0);
        page_fill(expected_page, 0);
    }
};

// A key and where the cursor and the first visible row must be after it.
struct CursorMove {
    Key key;
    int pt, top;
};

// The state is a copy that lives through the whole list, so each move starts where the one before
// it ended.
void expect_moves(MenuCursorState state, const auto& handle_keys, std::initializer_list<CursorMove> moves) {
    for (const CursorMove& move : moves) {
        // Worked out before the key is handled, since the handler overwrites state. The handler's
        // return value must say whether anything changed.
        const bool changes = move.pt != state.pt || move.top != state.top;
        strike({move.key});
        EXPECT_EQ(handle_keys(state), changes);
        EXPECT_EQ(std::pair(state.pt, state.top), std::pair(move.pt, move.top))
            << "move " << &move - moves.begin();
    }
}

TEST_F(Widgets, ListCursorsWrapOnStepsButNotOnPages) {
    const auto keys = [](MenuCursorState& state) { return list_cursor_keys_state(state); };
    // With size 4 five rows are visible, so the last top is 9 - 4 = 5. A page moves the cursor by
    // 4: from 8 it stops at 9, whereas a single step down from 9 wraps to 0.
    expect_moves({.last = 9, .size = 4}, keys,
                 {{Key::up, 9, 5},
                  {Key::down, 0, 0},
                  {Key::page_down, 4, 0},
                  {Key::page_down, 8, 4},
                  {Key::page_down, 9, 5},
                  {Key::end, 9, 5},
                  {Key::page_up, 5, 5},
                  {Key::up, 4, 4},
                  {Key::home, 0, 0}});
    // An empty list has last at -1, and the cursor goes to -1 as well instead of to a row that
    // does not exist.
    expect_moves({.last = -1, .size = 4}, keys, {{Key::down, -1, -1}});
}

TEST_F(Widgets, ListCursorsSkipHeadingsAndBringThemIntoView) {
    const auto keys = [](MenuCursorState& state) {
        // A nonzero flag marks a row the cursor may rest on: here 1, 2, 5 and 6.
        return list_cursor_keys_skipflags(state, std::array{0, 1, 1, 0, 0, 1, 1, 0});
    };
    // The view reaches as far as the next selectable row in the direction of travel, which brings
    // the headings between into view. Moving down to 2, the next is 5 and four rows are visible,
    // so top is 5 - 3 = 2. Moving up to 2, the next is 1, so top is 1.
    expect_moves({.pt = 1, .last = 7, .size = 3}, keys,
                 {{Key::down, 2, 2},
                  {Key::down, 5, 3},
                  {Key::page_down, 6, 4},
                  {Key::home, 1, 0},
                  {Key::page_down, 5, 3},
                  {Key::up, 2, 1},
                  {Key::end, 6, 4}});

    // With no row to rest on, the search for the next one has to end, and the cursor stays at 0.
    MenuCursorState state{.last = 1};
    strike({Key::down});
    list_cursor_keys_skip(state, std::array{ListEntry{.selectable = false}, ListEntry{.selectable = false}});
    EXPECT_EQ(state.pt, 0);
}

TEST_F(Widgets, ListsScrollUntilTheLastRowIsInView) {
    const auto keys = [](MenuCursorState& state) { return list_scroll_keys(state); };
    // Here the keys move top and leave pt at 0. Stepping up from 0 wraps to 9 - 4 = 5, while
    // paging up from 1 stops at 0. A list of three rows fits and does not scroll.
    expect_moves(
        {.last = 9, .size = 4}, keys,
        {{Key::up, 0, 5}, {Key::page_up, 0, 1}, {Key::page_up, 0, 0}, {Key::end, 0, 5}, {Key::down, 0, 0}});
    expect_moves({.last = 2, .size = 4}, keys, {{Key::down, 0, 0}, {Key::page_down, 0, 0}});
}

TEST_F(Widgets, NumbersAreTypedWithinTheirRange) {
    const struct {
        int min, max, before;
        Key key;
        int after;
    } cases[] = {
        {-100, 100, 5, Key::digit_3, 53},
        {-100, 100, 53, Key::minus, -53},
        {-100, 100, -53, Key::backspace, -5},
        {-100, 100, -5, Key::equals, 5},
        {-100, 100, 53, Key::digit_0, 100},
        {0, 100, 5, Key::minus, 5},
        {-10, 0, 0, Key::digit_7, -7},
        {-10, -1, 0, Key::digit_7, -1},
        {1, 9, 9, Key::right, 1},
        {1, 9, 1, Key::left, 9},
        {int32_min, int32_max, int32_min, Key::minus, int32_max},
    };
    // A digit is appended and the result brought into range, so 53 and 0 make 530 and end at 100.
    // If the maximum is 0, a typed 7 becomes -7. Left and right wrap at the ends. Negating the
    // smallest integer gives the largest, as its true opposite does not fit.
    for (const auto& each : cases) {
        int value = each.before;
        strike({each.key});
        EXPECT_EQ(int_entry_keys(value, each.min, each.max), each.before != each.after);
        EXPECT_EQ(value, each.after) << "case " << &each - cases;
    }

    std::int64_t huge = INT64_MIN;
    strike({Key::digit_9});
    int64_entry_keys(huge, INT64_MIN, 0);
    // Appending a digit to the smallest 64-bit value must not overflow. The result may be that
    // value or its neighbour.
    EXPECT_LE(huge, -INT64_MAX);

    int zero = 0;
    strike({Key::backspace});
    // The value was 0 and stays 0, so nothing changed; with return_input the call still reports
    // that a key was used.
    EXPECT_TRUE(int_entry_keys(zero, 0, 9, {}, {.return_input = true}));
}

TEST_F(Widgets, NumbersAreCopiedAndPasted) {
    int source = 42;
    int target = 1;
    strike({Key::ctrl, Key::c});
    int_entry_keys(source, 0, 99);
    strike({Key::shift, Key::insert});
    // The same struck keys serve this call and the next, because no poll comes between. Only the
    // second may use the clipboard.
    EXPECT_FALSE(int_entry_keys(target, 0, 99, {}, {.use_clipboard = false}));
    int_entry_keys(target, 0, 99);
    EXPECT_EQ(target, 42);
}

TEST_F(Widgets, CodedNumbersCanBeTypedDownToNone) {
    struct Case {
        int before;
        Key key;
        int after;
    };
    // The stored value is one more than the number typed, leaving 0 for none: 7 is stored as 8.
    // Backspace turns 7 into the number 0, stored as 1, and a second one gives none. Each case is
    // a copy because the call modifies it.
    for (Case each :
         {Case{0, Key::digit_7, 8}, {8, Key::backspace, 1}, {1, Key::backspace, 0}, {0, Key::right, 1}}) {
        strike({each.key});
        EXPECT_TRUE(zint_entry_keys(each.before, -1, 50));
        EXPECT_EQ(each.before, each.after);
    }

    // Codes from 1 stand for 2 to 50 and codes from -1 for -3 to -40, with 0 for none. Typing 4
    // gives code 3; adding 0 makes 40, code 39; adding 1 makes 401, cut to 50, code 49. One step
    // right then wraps to -40, code -38.
    const CodeRanges ranges{.positive_min = 2, .positive_max = 50, .negative_start = -3, .negative_end = -40};
    for (Case each : {Case{0, Key::digit_4, 3},
                      {3, Key::digit_0, 39},
                      {39, Key::digit_1, 49},
                      {49, Key::right, -38},
                      {-38, Key::backspace, -2},
                      {-2, Key::backspace, 0},
                      {-1, Key::digit_5, -33},
                      {3, Key::backspace, 0}}) {
        strike({each.key});
        EXPECT_TRUE(int_entry_keys_ranges(each.before, ranges));
        EXPECT_EQ(each.before, each.after);
    }
}

TEST_F(Widgets, BoxesAreCentredWithHalvesToEven) {
    // The exact left edge is 160 - 3.5 = 156.5 and goes to 156; the exact top is 97.5 and goes to
    // 98.
    centerbox(160, 100, 7, 5, 3, page);
    page_rectangle(156, 98, 7, 5, 123, expected_page);
    page_rectangle(157, 99, 5, 3, 122, expected_page);

    edgebox_on_page(10, 10, 9, 9, {.fill_color = 1, .edge_color = 2, .fill = BoxFill::hollow}, page);
    page_outlinebox(10, 10, 9, 9, 2, 1, expected_page);
    edgebox_on_page(30, 10, 9, 9, {.fill_color = 1, .edge_color = 2, .fill = BoxFill::hollow, .border = 0},
                    page);
    edgebox_on_page(50, 10, 9, 9,
                    {.fill_color = 1, .edge_color = 2, .fill = BoxFill::fuzzy, .border = box_border::none},
                    page);
    page_ditherrect(50, 10, 9, 9, 1, expected_page);

    // Style numbers start at 1 here, so 0 arrives as -1 in the message. The fuzzy variant adds a
    // warning for 16. Neither may draw, as the page comparison shows.
    centerbox(50, 50, 20, 20, 0, page);
    EXPECT_THAT(take_log(), AllOf(HasSubstr("edgeboxstyle: invalid boxstyle -1"), Not(HasSubstr("Warning"))));
    centerbox_fuzzy(50, 50, 20, 20, 16, page);
    EXPECT_THAT(take_log(), HasSubstr("Warning: invalid box style 16 in centerbox"));
    EXPECT_TRUE(matches_expected_page());
}

// Which border piece, as a hexadecimal digit, shows at every fourth pixel around a hollow box at 40, 40.
std::string border_pieces(int w, int h) {
    // The dot is used as a pixel value, so places that no border piece covers show up as dots in
    // the picture.
    page_fill(page, '.');
    edgebox_on_page(40, 40, w, h, {.fill = BoxFill::hollow, .border = 1}, page);
    std::string picture;
    // Starts 8 pixels before the box and ends 8 after it, which is how far the border reaches
    // outwards.
    for (int y = 32; y < 48 + h; y += 4, picture += '\n') {
        for (int x = 32; x < 48 + w; x += 4)
            picture += static_cast<char>(readpixel(x, y, page));
    }
    return picture;
}

TEST_F(Widgets, BordersArePiecedTogetherForEverySizeOfBox) {
    const FrameRef pieces = frame_create(16, 16, {.count = 16});
    for (int i = 0; i < 16; ++i)
        frame_fillcolor(*pieces.at(i), "0123456789ABCDEF"[i]);
    sprcache_add(sprite_type::box_border * sprite_keys_per_type + 2, pieces);
    // The entry holds the sprite's number plus one: 3 selects the sprite cached above as 2.
    ui_colors[ui_color::box_border_sprite(1)] = 3;

    const auto times = [](int count, const std::string& row) {
        std::string rows;
        while (count-- > 0)
            rows += row + '\n';
        return rows;
    };
    // A piece is 16 pixels, or four characters. As the box shrinks, the pieces beside the middle
    // go first, then the middle ones are clipped, and in the smallest box the corners overlap.
    EXPECT_EQ(border_pieces(56, 56), times(4, "000011112233334444") + times(4, "5555..........6666") +
                                         times(2, "7777..........8888") + times(4, "9999..........AAAA") +
                                         times(4, "BBBBCCCCDDEEEEFFFF"));
    EXPECT_EQ(border_pieces(20, 24), times(4, "000024444") + times(2, "7777.8888") + times(4, "BBBBDFFFF"));
    EXPECT_EQ(border_pieces(4, 4), times(2, "00444") + times(3, "BBFFF"));

    page_rectangle(0, 0, 1, 1, 9, page);
    EXPECT_EQ(readpixel(0, 0, page), 9) << "the last piece's clip is gone";

    // The box runs from minus to plus a thousand million, so its top border has to be drawn across
    // the screen without walking its full length.
    edgebox_on_page(-1'000'000'000, 100, 2'000'000'000, 50, {.border = 1}, page);
    for (int x = 0; x < screen_width; ++x)
        ASSERT_EQ(readpixel(x, 95, page), '2') << x;
}

TEST_F(Widgets, StandardMenusDrawTheRowsInView) {
    const std::string rows[] = {"zero", "one", "number two", "${K7}three", "four"};
    // Size 2 from top 1 shows rows 1 to 3. The selected row is too long for a width of 3, so its
    // end, "two", is displayed. The markup in row 3 sets colour 7 and is not printed.
    standardmenu(rows, {.pt = 2, .top = 1, .last = 4, .size = 2}, std::array{0, 1, 0, 0, 0}, 16, 8, page,
                 {.wide = 3, .highlight = true});
    const auto print = [](const char* text, int y, int color) {
        text_setcolors(color, 0);
        text_print(text, 16, y, expected_page);
    };
    page_rectangle(16, 16, 24, 8, ui_colors[ui_color::highlight], expected_page);
    print("one", 8, ui_colors[ui_color::disabled_item]);
    print("two", 16, ui_colors[ui_color::selected_item2]);
    print("three", 24, 7);

    // The state claims rows up to 9, but the array ends at 4, so drawing stops after "four". With
    // the cursor hidden, that row gets the ordinary colour although it is selected.
    standardmenu_state(rows, {.pt = 4, .top = 4, .last = 9, .size = 9}, 16, 80, page,
                       {.edged = true, .hide_cursor = true});
    text_printedged("four", 16, 80, ui_colors[ui_color::menu_item], expected_page);
    standardmenu_state({}, {.pt = -1, .top = -1, .last = -1, .size = 9}, 0, 0, page, {.highlight = true});

    static std::string fatal;
    foundation_hooks.fatal_error = [](std::string_view message) { fatal = message; };
    // One shading flag for five rows is a fatal error. The hook records the message and returns,
    // and nothing may have been drawn by then.
    standardmenu(rows, {.last = 4, .size = 4}, std::array{0}, 0, 0, page);
    EXPECT_EQ(fatal, "standardmenu: shaded() too small");
    EXPECT_TRUE(matches_expected_page());
}

TEST_F(Widgets, ScrollBarsAppearOnlyWhenRowsAreOutOfView) {
    draw_scrollbar_state({.top = 5, .last = 9, .size = 4}, {.x = 10, .y = 20, .width = 50, .height = 84}, 1,
                         page);
    // The track is 84 - 4 = 80 high. Five of ten rows are visible, starting at row 5, so the bar
    // is 40 high and begins at 22 + 40 = 62.
    page_rectangle(54, 22, 4, 80, ui_colors[ui_color::background], expected_page);
    page_rectangle(54, 62, 4, 40, ui_colors[ui_color::box_border(1)], expected_page);

    draw_fullscreen_scrollbar({.last = 4, .size = 4}, 0, page);
    draw_fullscreen_scrollbar({.top = 3, .last = -1}, 0, page);
    draw_fullscreen_scrollbar({.last = 9}, 15, page);
    EXPECT_TRUE(matches_expected_page());
}

} // namespace
