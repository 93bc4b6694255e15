// The stack of open menus, their items and their drawing.
#include "graphics/audio/audio.h"
#include "graphics/pages.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/menu_actions.h"
#include "world/menu_drawing.h"
#include "world/menu_fields.h"
#include "world/menu_items.h"
#include "world/menu_stack.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/plain_menus.h"
#include "world/tags.h"
#include "world/text_box.h"

#include <gmock/gmock.h>

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

MenuData menu_of(std::vector<MenuItemData> items) {
    MenuData menu;
    menu.item_list = std::move(items);
    // The list is filled directly, so the display order has to be built from it before positions
    // mean anything.
    SortMenuItems(menu);
    return menu;
}

// The menus get the numbers from 1 up.
GameDef game_with(std::vector<MenuData> menus) {
    // The starter game already has menu 0, the main menu, so added menus follow it. The leader
    // starts at column 1, row 1.
    GameDef game = starter_game({"", ".@.a"});
    game.menus.insert(game.menus.end(), menus.begin(), menus.end());
    return game;
}

std::vector<std::string> visible_captions(const MenuData& menu) {
    std::vector<std::string> captions;
    // Positions count in display order, which puts hidden items last, so the visible ones are the
    // first positions.
    for (int position = 0; position < menu_visible_count(menu); ++position)
        captions.push_back(menuitem_caption(*menu_item_at(menu, position), menu));
    return captions;
}

// Lists the records from the bottom of the stack to the top, so the last one is the menu in front.
std::vector<int> open_records() {
    std::vector<int> records;
    for (const MenuData& menu : open_menus)
        records.push_back(menu.record);
    return records;
}

MenuItemData hiding_on(int tag, const char* caption) {
    // A negative tag asks for the tag to be off, so turning the tag on disables the item and
    // thereby hides it.
    return {.caption = caption, .tag1 = -tag, .hide_if_disabled = true};
}

TEST(MainMenu, OpensOnEscapeAndOffersWhatTheMapAllows) {
    Play game(game_with({}));
    game.press(Key::escape);
    EXPECT_THAT(game.text(), HasSubstr("Items\nSpells\nStatus\nEquip\nOrder\nQuit\nVolume\n"));
    // The box is centred on the screen: 96 + 128 / 2 = 160 and 57 + 86 / 2 = 100.
    EXPECT_EQ(open_menus[0].box, (MenuBox{96, 57, 128, 86}));
    // The selected item alternates between two colours, and either may be showing in this frame.
    EXPECT_THAT(game.find("Items").value().color,
                AnyOf(ui_colors[ui_color::selected_item], ui_colors[ui_color::selected_item2]));
    EXPECT_EQ(game.find("Spells").value().color, ui_colors[ui_color::menu_item]);

    // The menu is already open, so the new entries appear only if it is built again while it
    // stands.
    gmap[gmap_word::allow_minimap] = gmap[gmap_word::allow_save] = 1;
    game.press(Key::down);
    EXPECT_THAT(game.text(), HasSubstr("Order\nMap\nSave\nQuit\n"));
    EXPECT_TRUE(leader_is_still());
    game.press(Key::escape);
    EXPECT_THAT(open_menus, IsEmpty());
}

TEST(MainMenu, MovesTheVolumeBySixteenths) {
    Play game(game_with({}), {.audio = true});
    song_setvolume(0.5F);
    game.press({Key::escape, Key::end, Key::left});
    // One step down from 8/16 is 7/16. Twelve steps up would reach 19/16, but the volume stops at
    // 1. Sixteenths are exact in a float, so plain equality works.
    EXPECT_EQ(song_getvolume(), 0.4375F);
    game.press(Key::right, 12);
    EXPECT_EQ(song_getvolume(), 1.0F);
}

TEST(MenuStack, HandsOutHandlesOnceAndBringsOpenMenusForward) {
    const Play game(game_with({menu_of({{"A"}, {"B"}}), {}}));
    const int first = add_menu(1);
    const int second = add_menu(2);
    // Without leave to duplicate, an open menu keeps its handle and moves to the top.
    EXPECT_EQ(add_menu(1), first);
    EXPECT_THAT(open_records(), ElementsAre(2, 1));
    const int copy = add_menu(1, Duplicate::allow);
    EXPECT_EQ(copy, second + 1);
    // Slots 1 and 2 both hold record 1 now, and the search finds the upper one. Only the top menu
    // is active.
    EXPECT_EQ(find_menu_by_record(1), 2);
    EXPECT_FALSE(menu_states[1].active);

    const MenuItemPlace place = find_menu_item_by_handle(menu_item_handle_by_slot(2, 1, HiddenItems::skip));
    EXPECT_EQ(std::pair(place.slot, place.position), std::pair(2, 1));
    // Slots close up on removal: the copy slides from 2 to 1 and becomes the active top menu,
    // while its handle stays the same.
    remove_menu(1, CloseScript::skip);
    EXPECT_EQ(find_menu_by_handle(first), -1);
    EXPECT_EQ(find_menu_by_handle(copy), 1);
    EXPECT_TRUE(menu_states[1].active);
    // A handle is not given out again after its menu has gone, so the count goes on from the
    // copy's.
    EXPECT_EQ(add_menu(no_menu_record), copy + 1);
}

TEST(MenuStack, ObeysTheFlagsOfItsMenus) {
    MenuData hud = menu_of({{"A"}, {"B"}});
    hud.allow_gameplay = hud.no_close = hud.prevent_main_menu = true;
    Play game(game_with({hud}));
    add_menu(1);
    game.press(Key::escape);
    game.walk(Key::down);
    EXPECT_THAT(open_records(), ElementsAre(1));
    // One key press moved both the cursor, from 0 to 1, and the leader, from row 1 to row 2,
    // because the menu allows gameplay.
    EXPECT_EQ(menu_states[0].pt, 1);
    EXPECT_EQ(leader_tile().y, 2);

    open_menus[0].suspend_player = open_menus[0].no_controls = true;
    game.walk(Key::down);
    // With two items another step would wrap the cursor to 0, so 1 shows that it stood still.
    EXPECT_EQ(menu_states[0].pt, 1);
    EXPECT_EQ(leader_tile().y, 2);
}

TEST(MenuStack, CancellingAdvancesTheTextBoxAndOpensTheEscapeMenu) {
    MenuData question;
    question.allow_gameplay = question.advance_text_box = true;
    // The field holds the record plus one, so 3 names menu 2.
    question.esc_menu_plus_one = 3;
    Play game(game_with({question, {}}));
    start_textbox(0);
    add_menu(1);
    game.tick(8);
    game.press(Key::escape);
    // The single Escape closed menu 1, advanced the box to its end and opened menu 2.
    EXPECT_FALSE(textbox_showing);
    EXPECT_THAT(open_records(), ElementsAre(2));
}

TEST(MenuStack, KeepsTheCursorsNumberUnlessItsOwnItemHides) {
    Play game(
        game_with({menu_of({hiding_on(2, "A"), hiding_on(3, "B"), hiding_on(4, "C"), hiding_on(5, "D")})}));
    add_menu(1);
    // The cursor starts on B, at position 1.
    game.press(Key::down);
    const auto cursor_after_hiding = [&](int tag) {
        set_tag(tag, true);
        game.tick();
        return menu_states[0].pt;
    };
    // Hiding A leaves B, C, D. B is still visible, yet the cursor keeps the number 1 and so lands
    // on C.
    EXPECT_EQ(cursor_after_hiding(2), 1) << "now on C";
    EXPECT_EQ(cursor_after_hiding(4), 1) << "on to D";
    // No visible item follows D, so the cursor falls back to the one before it.
    EXPECT_EQ(cursor_after_hiding(5), 0) << "back to B";
    EXPECT_EQ(cursor_after_hiding(3), -1);
    // With no visible item left the cursor is -1, and the keys must cope with having nothing to
    // move to or activate.
    game.press({Key::down, Key::enter});
    // Hidden items keep positions of their own, so C is still found at 2 when they are included.
    EXPECT_EQ(find_menu_item_by_caption(0, "C", 0, HiddenItems::skip), -1);
    EXPECT_EQ(find_menu_item_by_caption(0, "C", 0, HiddenItems::include), 2);

    set_tag(5, false);
    game.tick();
    // An item that returns gives the cursor a place again.
    EXPECT_EQ(menu_states[0].pt, 0);
}

TEST(MenuStack, PagesThroughALongMenu) {
    std::vector<MenuItemData> items;
    for (int n = 0; n < 30; ++n)
        items.push_back({"Item " + std::to_string(100 + n)});
    Play game(game_with({menu_of(items)}));
    add_menu(1);
    // Eighteen rows fit, and a page moves by 17. From 17 that would reach 34, so it stops at the
    // last item, 29, with top 29 - 17 = 12. Single steps wrap at both ends, but paging does not.
    const std::tuple<Key, int, int> moves[] = {{Key::page_down, 17, 0}, {Key::page_down, 29, 12},
                                               {Key::down, 0, 0},       {Key::up, 29, 12},
                                               {Key::page_up, 12, 12},  {Key::up, 11, 11}};
    for (const auto& [key, cursor, top] : moves) {
        game.press(key);
        EXPECT_EQ(std::pair(menu_states[0].pt, menu_states[0].top), std::pair(cursor, top));
    }
    // With top 11 the rows hold items 11 to 28.
    EXPECT_TRUE(game.shows("Item 111") && game.shows("Item 128"));
    EXPECT_FALSE(game.shows("Item 110") || game.shows("Item 129"));
}

TEST(MenuItems, SetTagsCloseTheirMenuAndOpenWhatTheyName) {
    GameDef def = game_with({menu_of({
        {.caption = "Label", .subtype = unselectable_caption, .settag = 2},
        {.caption = "Locked", .tag2 = 9, .settag = 2},
        {.caption = "Switch", .settag = -3, .togtag = 4},
        {.caption = "Main", .type = MenuItemType::menu, .subtype = main_menu},
        {.caption = "Talk", .type = MenuItemType::text_box, .subtype = 1, .close_when_selected = true},
    })});
    // The NPC is there only while tag 4 is off, so toggling that tag from the menu must take it
    // off the map.
    def.maps[0].npc_types[0].tag1 = -4;
    add(def.text_boxes, text_box_saying("Hello"));
    Play game(def);
    // Tag 3 has to be on first, or the -3 of the third item would have nothing to turn off.
    set_tag(3, true);
    add_menu(1);

    for (const char* caption : {"Label", "Locked", "Switch"})
        EXPECT_TRUE(game.choose(caption));
    // A script cannot activate the label either, and here the result says so.
    EXPECT_FALSE(activate_menu_item(open_menus[0].item_list[0], 0, ChosenBy::script));
    EXPECT_FALSE(tag_is_set(2) || tag_is_set(3));
    EXPECT_TRUE(tag_is_set(4));
    // The tag change reached the NPCs, and a negative id marks this one as hidden.
    EXPECT_EQ(npc_instances[0].id, -1);
    EXPECT_EQ(game.find("Locked").value().color, ui_colors[ui_color::disabled_item]);

    game.choose("Main");
    // The item does not close its own menu, so menu 0 opens on top of it and must be closed before
    // the next choice.
    EXPECT_THAT(open_records(), ElementsAre(1, 0));
    game.press(Key::escape);
    game.choose("Talk");
    EXPECT_THAT(open_menus, IsEmpty());
    EXPECT_TRUE(game.wait_for_text("Hello", 3));
}

TEST(MenuItems, DoNotCloseAMenuThatIsGone) {
    const Play game(game_with({}));
    take_log();
    // No menu is open, so slot 0 does not exist. The tag is still set, and the closing is passed
    // over without an entry in the log.
    EXPECT_TRUE(activate_menu_item({.settag = 2, .close_when_selected = true}, 0, ChosenBy::script));
    EXPECT_TRUE(tag_is_set(2));
    EXPECT_EQ(logged(), "");
}

TEST(MenuItems, TakeTheirCaptionsFromTheirActions) {
    MenuData named;
    named.name = "Options";
    const Play game(game_with({named, {}}));
    MenuData menu = menu_of({
        {.type = MenuItemType::menu, .subtype = 1},
        {.type = MenuItemType::menu, .subtype = 2},
        {.type = MenuItemType::text_box, .subtype = 12},
        {.type = MenuItemType::script, .subtype = 7},
        {.type = MenuItemType::special_screen, .subtype = 8},
        {.caption = "Hi ${H0}"},
        {.caption = " "},
    });
    EXPECT_THAT(visible_captions(menu),
                ElementsAre("Options", "Menu 2", "Text Box 12", "[id 7]", "Save", "Hi Ann", " "));
    menu.edit_mode = true;
    menu.max_chars = 5;
    menu.text_align = MenuTextAlign::right;
    EXPECT_THAT(visible_captions(menu),
                ElementsAre("tions", "enu 2", "ox 12", "id 7]", " map]", "i Ann", "LANK]"));
}

TEST(MenuItems, ForgetTheMenuNamesOfThePreviousGame) {
    // Both games run in the same process, so a name remembered from the first would turn up in the
    // second.
    for (const char* name : {"First", "Second"}) {
        GameDef def = game_with({});
        def.menus[0].name = name;
        const Play game(def);
        EXPECT_EQ(menu_name(0), name);
    }
}

TEST(MenuItems, AreAppendedRemovedAndSwappedByPosition) {
    MenuData one = menu_of({{.caption = "hidden", .hide_if_disabled = true, .disabled = true}, {"A"}});
    MenuData other = menu_of({{"X"}});
    EXPECT_EQ(menu_append_item(one, "B"), 2);
    // The numbers are places in the item list. The hidden item, place 0, goes last, after the
    // appended one.
    EXPECT_THAT(one.display_order, ElementsAre(1, 2, 0));
    // Position 2 is the hidden item, at place 0 of the list. X takes over that place and is
    // therefore shown first.
    menu_swap_items(one, 2, other, 0);
    EXPECT_THAT(visible_captions(one), ElementsAre("X", "A", "B"));
    EXPECT_THAT(visible_captions(other), IsEmpty());
    menu_remove_item(one, 1);
    // Only two items are left after the first removal, so position 2 names none and nothing
    // happens.
    menu_remove_item(one, 2);
    EXPECT_THAT(visible_captions(one), ElementsAre("X", "B"));
}

TEST(MenuFields, AreReachedByTheOffsetsOfScripts) {
    MenuData menu;
    MenuItemData item;
    // Each field gets its own offset as its value, so a mix-up of two fields shows at once. Offset
    // 15 holds flags, and 64, its bit 6, is no_controls.
    for (int offset = 12; offset <= 25; ++offset)
        write_menu_int(menu, offset, offset == 15 ? 64 : offset);
    // Offset 28 holds the item's flags: 2 sets bit 1 alone, which is the second of the two flags
    // in the comparison below.
    for (int offset = 22; offset <= 31; ++offset)
        write_menu_item_int(item, offset, offset == 28 ? 2 : offset);

    EXPECT_THAT((std::array{menu.box_style, menu.text_color, menu.max_rows, menu.offset_x, menu.offset_y,
                            int(menu.anchor_x), int(menu.anchor_y), int(menu.text_align), menu.min_chars,
                            menu.max_chars, menu.border, menu.on_close_script, menu.esc_menu_plus_one}),
                ElementsAre(12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25));
    EXPECT_TRUE(menu.no_controls);
    EXPECT_EQ(item, (MenuItemData{"", MenuItemType{22}, 23, 24, 25, 26, 27, {29, 30, 31}, false, true}));
    EXPECT_EQ(read_menu_int(menu, 18) + read_menu_item_int(item, 30), 48);

    // Menu fields end at 25 and item fields start at 22, so 26 and 21 are the nearest offsets
    // outside. A bad read gives 0, and both calls leave a message in the log.
    EXPECT_EQ(read_menu_int(menu, 26), 0);
    write_menu_item_int(item, 21, 1);
    EXPECT_THAT(logged(), HasSubstr("read_menu_int: 26 is an invalid integer offset"));
    EXPECT_THAT(logged(), HasSubstr("write_menu_item_int: 21 is an invalid integer offset"));
}

TEST(MenuLayout, MeasuresHiddenItemsTooAndFollowsAnchorAndAlignment) {
    start_fake_graphics();
    MenuData menu =
        menu_of({{"abc"}, {"d"}, {.caption = "0123456789", .hide_if_disabled = true, .disabled = true}});
    menu.border = 2;
    menu.max_rows = 1;
    menu.anchor_x = MenuAnchor::end;
    menu.anchor_y = MenuAnchor::start;
    menu.offset_y = -7;
    menu_box_size(menu, dpage);
    // The hidden caption is the widest: 10 characters of 8 pixels and a margin of 10 on each side
    // make 100. The right edge lies at the screen's centre, 160, and the top at 100 - 7 = 93. One
    // row of 10 and the margins give the height of 30.
    EXPECT_EQ(menu.box, (MenuBox{60, 93, 100, 30}));
    // Rows are counted from the top even past max_rows: 93 + 10 + 2 * 10 = 123.
    EXPECT_EQ(menu_item_position(menu, "abc", 2).y, 123);

    // "abc" is 24 wide: left is 60 + 10, centre is 60 + 50 - 12, and right is 160 - 10 - 24. An
    // alignment outside the enumeration gives 0.
    const std::pair<int, int> x_by_alignment[] = {{-1, 70}, {0, 98}, {1, 126}, {2, 0}};
    for (const auto& [alignment, x] : x_by_alignment) {
        menu.text_align = MenuTextAlign{alignment};
        EXPECT_EQ(menu_item_position(menu, "abc", 0).x, x);
    }
    menu.text_align = MenuTextAlign::centre;
    menu.box.wide = 101;
    EXPECT_EQ(menu_item_position(menu, "abc", 0).x, 98) << "98.5 goes to the even neighbour";
}

TEST(MenuLayout, SurvivesAnyNumberThatAScriptCanWrite) {
    Play game(game_with({}));
    for (const int value : {int32_min, -1, int32_max}) {
        for (int offset = 12; offset <= 25; ++offset) {
            // A fresh menu for each number keeps the values from piling up, so a failure can be
            // traced to one offset.
            add_menu(main_menu);
            write_menu_int(open_menus[0], offset, value);
            // Has the menu worked out again with the new number before the keys use it.
            menu_states[0].needs_refresh = true;
            game.press({Key::page_down, Key::up, Key::page_up});
            close_all_menus();
        }
    }
    EXPECT_EQ(game.exit_code(), std::nullopt);
}

TEST(PlainMenus, RestOnAnEnabledEntryWithARowAboveIt) {
    std::vector<PlainMenuEntry> entries;
    MenuCursorState state{.pt = 3};
    plainmenu_init_cursor(state, entries);
    // An empty list has no place for the cursor, whatever pt held before.
    EXPECT_EQ(std::tuple(state.pt, state.last, state.size), std::tuple(-1, -1, 20));

    ui_colors[ui_color::text] = 15;
    // Entries 0 to 4 are disabled. None is given a colour, so each takes the text colour set
    // above.
    for (int n = 0; n < 12; ++n)
        plainmenu_append(entries, {.enabled = n >= 5});
    EXPECT_EQ(entries[11].color, 15);
    state = {.pt = 2, .top = 9, .size = 4};
    plainmenu_init_cursor(state, entries);
    // Entry 2 is disabled, so the cursor goes on to 5, and top moves to 4 to keep the row above it
    // in view.
    EXPECT_EQ(std::pair(state.pt, state.top), std::pair(5, 4));
    state.pt = 10;
    plainmenu_init_cursor(state, entries);
    // Top 7 with size 4 reaches 7 + 4 = 11, the last entry, and so has entry 9 in view above the
    // cursor.
    EXPECT_EQ(state.top, 7);
}

} // namespace
