/*
 * Spells out the stored bytes of menus, vehicles, interface colours, text boxes and shops, loads
 * them, and checks the fields and then the bytes that saving produces. Small helpers build records
 * out of words and padded text, so that each length and offset can be read in the test itself.
 * Other tests feed the loaders short, misplaced, oversized or absent records and check what they
 * fall back on and log. Record sizes and the last_ values in gen are shared state that loading
 * depends on and saving menu items can change.
 */
#include "gamedata/menu_definitions.h"
#include "gamedata/shops.h"
#include "gamedata/text_boxes.h"
#include "gamedata/ui_colors_file.h"
#include "gamedata/vehicles.h"
#include "graphics/screen_palette.h"
#include "record_test_game.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string padded(std::string text, std::size_t length) {
    // resize fills up with zero bytes, which is how unused room in a record is stored, and cuts
    // text that is too long.
    text.resize(length);
    return text;
}

// Makes one item record of 64 bytes: 4 for the two words, 38 for the caption and 22 for the
// position and the fields left at zero. The member is the menu number plus one, so 1 means menu 0,
// and 0 marks a free record.
std::string stored_item(int member, int position, const std::string& caption) {
    return word_bytes({member, size_of(caption)}) + padded(caption, 38) + padded(word_bytes({position}), 22);
}

std::string captions(const MenuData& menu) {
    std::string text;
    for (int position = 0; const MenuItemData* item = menu_item_at(menu, position); ++position)
        text += item->caption;
    return text;
}

// The effects start at byte 305, after eight lines of 38 bytes and one spare byte. The 21 words
// end at 347, and the rest of the 412 bytes stays zero.
std::string text_box_with_effects(const std::vector<int>& effects) {
    return padded(std::string(305, '\0') + encode_words(effects), 412);
}

// The order here is that of the words in the file, so one list serves both for checking places and
// for checking limits.
std::vector<int> effects_in_stored_order(const TextBox& b) {
    return numbers(b.instead.condition, b.instead.value, b.set_tags_condition, b.set_tags[0], b.set_tags[1],
                   b.battle.condition, b.battle.value, b.shop.condition, b.shop.value, b.hero_condition,
                   b.hero_add, b.next.condition, b.next.value, b.money.condition, b.money.value,
                   b.door.condition, b.door.value, b.item.condition, b.item.value, b.hero_swap, b.hero_lock);
}

} // namespace

TEST(MenuFiles, HoldAMenuAndItsItemsFieldByField) {
    open_current_loose_game();
    const MenuFiles files = game_menu_files();
    // 0x0141 has three bits set, for the three flags that are true below. In the item, 0 is the
    // position, 4 the type, and 6 the flags: 0b110 reads as false, true, true. The flags stand
    // before the words 16 to 18 in the file, although they come after them in the struct.
    const std::string menu_bytes = word_bytes({4}) + padded("Camp", 20) +
                                   word_bytes({1, 2, 3, 0x0141, -4, 5, -1, 1, -1, 6, 7, 8, 9, 10});
    const std::string item_bytes =
        word_bytes({1, 3}) + padded("Nap", 38) + word_bytes({0, 4, 11, 12, 13, 14, 15, 6, 16, 17, 18});
    put_file(files.menus, menu_bytes);
    put_file(files.items, item_bytes);

    const MenuData menu = LoadMenuData(files, 0);
    EXPECT_EQ(menu.name, "Camp");
    EXPECT_THAT(numbers(menu.record, menu.box_style, menu.text_color, menu.max_rows, menu.offset_x,
                        menu.offset_y, menu.anchor_x, menu.anchor_y, menu.text_align, menu.min_chars,
                        menu.max_chars, menu.border, menu.on_close_script, menu.esc_menu_plus_one),
                ElementsAre(0, 1, 2, 3, -4, 5, -1, 1, -1, 6, 7, 8, 9, 10));
    EXPECT_THAT(numbers(menu.translucent, menu.no_close, menu.no_controls, menu.advance_text_box),
                ElementsAre(1, 0, 1, 1));
    EXPECT_THAT(menu.item_list,
                ElementsAre(MenuItemData{
                    "Nap", MenuItemType::script, 11, 12, 13, 14, 15, {16, 17, 18}, false, true, true}));
    EXPECT_TRUE(LoadMenuData(files, 0, MenuItems::skip).item_list.empty());
    EXPECT_EQ(LoadMenuData(files, 1), MenuData{});

    ASSERT_TRUE(SaveMenuData({"menus", "items"}, menu, 0));
    EXPECT_EQ(file_content("menus"), menu_bytes);
    EXPECT_EQ(file_content("items"), item_bytes);
    EXPECT_EQ(logged(), "");
}

TEST(MenuFiles, GatherItemsByPositionAndReportWhatIsAmiss) {
    open_current_loose_game();
    const MenuFiles files = game_menu_files();
    gen[gen_word::last_menu_item] = 9;
    // Two records claim position 0, and the later one, "a", wins. Position -1 is dropped, and
    // "other" belongs to menu 1. The last record is cut to 50 bytes, which still covers the
    // position at byte 42, so it loads and counts: six records, last number 5.
    put_file(files.items, stored_item(1, 3, "d") + stored_item(2, 2, "other") +
                              stored_item(1, 0, "replaced") + stored_item(1, -1, "lost") +
                              stored_item(1, 0, "a") + stored_item(1, 1, "b").substr(0, 50));

    // Nothing fills position 2, so "d" moves up from position 3 to close the gap, and the missing
    // item is logged.
    EXPECT_EQ(captions(LoadMenuData(files, 0)), "abd");
    EXPECT_EQ(gen[gen_word::last_menu_item], 5);
    EXPECT_THAT(logged(), HasSubstr("menuitem.bin record count sanity check failed 9->5"));
    EXPECT_THAT(logged(), HasSubstr("menu 0 item 2 could not be found in " + files.items));

    // A record size of zero leaves nothing to step through or divide by: loading gives no items
    // and saving reports failure.
    setbinsize(RecordKind::menu_item, 0);
    EXPECT_EQ(captions(LoadMenuData(files, 0)), "");
    EXPECT_FALSE(SaveMenuItems(files, default_main_menu(), 0));
}

TEST(MenuFiles, ReuseFreeRecordsAndFreeTheRest) {
    open_current_loose_game();
    const MenuFiles files = game_menu_files();
    gen[gen_word::last_menu_item] = 3;
    const std::string free_record = stored_item(0, 0, "");
    const std::string other = stored_item(2, 0, "other");
    put_file(files.items, free_record + other + stored_item(1, 0, "old") + stored_item(1, 1, "older"));

    MenuData menu;
    menu.item_list = {{.caption = "a"}, {.caption = "b"}};
    ASSERT_TRUE(SaveMenuItems(files, menu, 0));
    // The two old items are freed along with record 0, and the new ones take the lowest free
    // records, 0 and 2. The record of menu 1 stays where it is, and record 3 is cleared entirely,
    // old caption included. The file doesn't shrink, so last_menu_item stays 3.
    EXPECT_EQ(file_content(files.items),
              stored_item(1, 0, "a") + other + stored_item(1, 1, "b") + free_record);
    EXPECT_EQ(gen[gen_word::last_menu_item], 3);
}

TEST(MenuDefinitions, DefaultMainMenuLoadsBackAndHidesDisabledItemsLast) {
    open_current_loose_game();
    ASSERT_TRUE(SaveMenuData(game_menu_files(), default_main_menu(), 0));
    EXPECT_EQ(gen[gen_word::last_menu_item], 8);

    MenuData menu = LoadMenuData(game_menu_files(), 0);
    EXPECT_TRUE(menu.translucent);
    EXPECT_EQ(menu.min_chars, 14);
    std::vector<int> screens;
    for (MenuItemData& item : menu.item_list) {
        screens.push_back(item.subtype);
        item.disabled = true;
    }
    EXPECT_THAT(screens, ElementsAre(0, 1, 2, 3, 6, 7, 8, 10, 11));
    SortMenuItems(menu);
    // The order lists positions in item_list. Items 5 and 6, with subtypes 7 and 8, are the ones
    // that hide when disabled, so they go to the end; the others keep their order though they are
    // disabled too.
    EXPECT_THAT(menu.display_order, ElementsAre(0, 1, 2, 3, 4, 7, 8, 5, 6));
}

TEST(VehicleFiles, HoldTheNameFromTheSecondByte) {
    const std::string fields =
        padded(word_bytes({3, 0x0105, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}), 64);
    // The length byte says 20, but the name has room for 15, so reading stops there and the
    // following fields aren't taken for letters. Saving writes the true length, hence 15 in the
    // copy.
    put_file("veh", bytes({20}) + "A very long boa" + fields);

    const VehicleData v = LoadVehicle("veh", 0);
    EXPECT_EQ(v.name, "A very long boa");
    EXPECT_THAT(numbers(v.speed, v.random_battles, v.use_action, v.menu_action, v.riding_tag, v.mount_action,
                        v.dismount_action, v.pass_walls_rule, v.blocked_by_rule, v.mount_rule,
                        v.dismount_rule, v.elevation),
                ElementsAre(3, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21));
    EXPECT_THAT(numbers(v.pass_walls, v.step_on_npcs_act, v.doors_work, v.no_shadow),
                ElementsAre(1, 1, 0, 1));
    EXPECT_EQ(LoadVehicle("veh", -1), VehicleData{});

    ASSERT_TRUE(SaveVehicle("copy", v, 0));
    EXPECT_EQ(file_content("copy"), bytes({15}) + v.name + fields);
}

TEST(InterfaceColorFiles, FallBackOnTheBuiltInSet) {
    open_current_loose_game();
    gen[gen_word::last_master_palette] = 1;
    UIColors built_in;
    DefaultUIColors(built_in);
    // No colour file has been written yet, so even record 0 gives the built-in set. Number 2, past
    // the stored records, does the same at the end, while saving to -1 is refused and logged.
    EXPECT_EQ(LoadUIColors(0), built_in);

    UIColors colors;
    std::iota(colors.begin(), colors.end(), 0);
    ASSERT_TRUE(SaveUIColors(colors, 1));
    EXPECT_FALSE(SaveUIColors(colors, -1));
    EXPECT_THAT(logged(), HasSubstr("SaveUIColors: attempt to save colors out of range -1"));
    EXPECT_EQ(file_content(working_lump("uicolors.bin")), as_second_record(numbered_words(63)));
    EXPECT_EQ(LoadUIColors(1), colors);
    EXPECT_EQ(LoadUIColors(2), built_in);
}

TEST(InterfaceColorFiles, CanBeGuessedFromTheMasterPalette) {
    // Only two entries are set to known colours, so the guesses for the selected item and border
    // 14 have to land on their indexes, 5 and 6.
    master_palette[5] = rgb(0xFF, 0xFC, 0x60);
    master_palette[6] = rgb(0xB8, 0xAB, 0xC1);
    const UIColors colors = GuessDefaultUIColors();
    EXPECT_THAT(numbers(colors[ui_color::background], colors[ui_color::selected_item],
                        colors[ui_color::box_border(14)], colors[ui_color::box_border_sprite(0)]),
                ElementsAre(0, 5, 6, 0));
}

TEST(TextBoxFiles, HoldEachFieldAtItsByte) {
    open_current_loose_game();
    // A line may use all 38 bytes, leaving no zero to end it; reading must stop at the width and
    // not run on into "second".
    const std::string full_line(38, 'w');
    const std::string record = full_line + padded("second", 6 * 38) + padded("last", 39) +
                               encode_words(numbered_words(21)) + bytes({0, 0b100101}) + "Fifteen letters" +
                               word_bytes({-5}) + bytes({0}) + padded("No", 15) +
                               word_bytes({6, 7, 8, -1, 9, 10, 11, 12, 13, 1, 14, 15, -16, 17, 18});
    put_file(game_lump(".say"), record);

    const TextBox b = load_text_box_unclamped(0);
    EXPECT_THAT(b.lines, ElementsAre(full_line, "second", "", "", "", "", "", "last"));
    EXPECT_EQ(effects_in_stored_order(b), numbered_words(21));
    // The flags are listed from bit 0 up: 0b100101 has bits 0, 2 and 5.
    EXPECT_THAT(numbers(b.has_choice, b.no_box, b.opaque, b.restore_music, b.portrait_box, b.stop_sound),
                ElementsAre(1, 0, 1, 0, 0, 1));
    EXPECT_THAT(b.choices, ElementsAre(TextBoxChoice{"Fifteen letters", -5}, TextBoxChoice{"No", 6}));
    EXPECT_THAT(numbers(b.menu.condition, b.vertical_position, b.shrink, b.text_color, b.box_style,
                        b.backdrop_plus_one, b.music_plus_one, b.menu.value, b.portrait_type,
                        b.portrait.picture, b.portrait.palette, b.portrait_position.x, b.portrait_position.y,
                        b.sound_plus_one),
                ElementsAre(7, 8, -1, 9, 10, 11, 12, 13, 1, 14, 15, -16, 17, 18));

    ASSERT_TRUE(save_text_box_unchecked(b, 1));
    EXPECT_EQ(file_content(game_lump(".say")), record + record);

    // The last 12 bytes of the 412 are now cut off. The portrait type sits exactly at byte 400, so
    // it and what follows, down to the sound, must read as zero and not as bytes of the next
    // record.
    setbinsize(RecordKind::text_box, 400);
    EXPECT_EQ(LoadTextBox(0).portrait_type, PortraitType::none);
    EXPECT_EQ(LoadTextBox(0).sound_plus_one, 0);
    EXPECT_EQ(logged(), "");
}

TEST(TextBoxFiles, AreClampedToWhatTheGameHas) {
    open_current_loose_game();
    // The limits differ by how a value is stored. Box and formation numbers stop at the last one,
    // 1 and 4, while shops and items are numbered from one and stop at 7 and 9. Negative box and
    // shop values have a wide range of their own, so they aren't raised to 0 as formations and
    // doors are.
    gen[gen_word::last_text_box] = 1;
    gen[gen_word::last_formation] = 4;
    gen[gen_word::last_shop] = 6;
    gen[gen_word::last_item] = 8;
    put_file(game_lump(".say"), text_box_with_effects(std::vector<int>(21, 32767)) +
                                    text_box_with_effects(std::vector<int>(21, -32768)));

    EXPECT_THAT(effects_in_stored_order(LoadTextBox(0)),
                ElementsAre(999, 1, 999, 999, 999, 999, 4, 999, 7, 999, 99, 999, 1, 999, 32000, 999, 199, 999,
                            9, 99, 99));
    EXPECT_THAT(effects_in_stored_order(LoadTextBox(1)),
                ElementsAre(-999, -32767, -999, -999, -999, -999, 0, -999, -32000, -999, -99, -999, -32767,
                            -999, -32000, -999, 0, -999, -9, -99, -99));
    // A number past the end gives box 0 and a log line. With last_text_box at -1 there is no box 0
    // to fall back on, so the result is an empty box.
    EXPECT_EQ(LoadTextBox(2), LoadTextBox(0));
    EXPECT_THAT(take_log(), HasSubstr("LoadTextBox: invalid record: 2"));
    EXPECT_FALSE(SaveTextBox({}, 2));
    EXPECT_THAT(take_log(), HasSubstr("SaveTextBox: invalid record: 2"));

    gen[gen_word::last_text_box] = -1;
    EXPECT_EQ(LoadTextBox(3), TextBox{});
}

TEST(ShopFiles, HoldOptionsAsBitsAndBoundTheStuff) {
    open_current_loose_game();
    const std::string record = padded(word_bytes({2, 'O', 'x'}), 32) + word_bytes({70, 0b100001, 25, 3});
    put_file(game_lump(".sho"), record);

    const ShopDef shop = load_shop(0);
    EXPECT_EQ(shop.name, "Ox");
    EXPECT_THAT(numbers(stuff_count(shop), shop.offers(ShopOption::buy), shop.offers(ShopOption::sell),
                        shop.offers(ShopOption::save), shop.inn_price, shop.inn_script),
                ElementsAre(50, 1, 0, 1, 25, 3));
    // The stored count of 70 is bounded to 50 only when asked for through stuff_count. The shop
    // keeps the 70 itself, so saving gives back the same record.
    ASSERT_TRUE(save_shop(shop, 1));
    EXPECT_EQ(file_content(game_lump(".sho")), record + record);
}

TEST(ShopFiles, HoldFiftyEntriesOfTheGamesOwnSize) {
    open_old_loose_game();
    std::vector<int> hero = numbered_words(32);
    // Word 26 is read by kind: the hire level for the second entry, which this 1 makes a hero, and
    // the sell kind for the first.
    hero[17] = 1;
    // A shop owns 50 entries whether used or not, so shop 1 starts after 50 * 64 bytes.
    put_file(game_lump(".stf"),
             std::string(50 * 64, '\0') + encode_words(numbered_words(32)) + encode_words(hero));

    const ShopStuffList stuff = load_shop_stuff(1);
    const ShopStuff& s = stuff[0];
    EXPECT_THAT(numbers(s.kind, s.id, s.stock, s.buy_condition, s.sell_condition, s.buy_tag, s.sell_tag,
                        s.price, s.sell_kind, s.sell_price, stuff[1].hire_level),
                ElementsAre(17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 26));
    EXPECT_EQ(s.sell_trade, (TradeItems{27, 30}));
    // Items are stored plus one and counts minus one: words 25 and 30 give item 24 and count 31.
    // The second trade has its item in word 31, the last of an old entry, so its count reads as 0
    // and becomes 1.
    EXPECT_THAT(s.trade_ins, ElementsAre(TradeItems{24, 31}, TradeItems{30, 1}, TradeItems{}, TradeItems{}));

    setbinsize(RecordKind::shop_stuff, 84);
    ShopStuffList changed = stuff;
    changed[49].trade_ins[3] = {.item = 6, .count = 3};
    ASSERT_TRUE(save_shop_stuff(changed, 1));
    // Entry 49 of shop 1 is number 99 in the file. Its fourth trade is at byte 70, word 35, as 7
    // and 2 for item 6 and count 3, with zeros up to the end at byte 84.
    EXPECT_EQ(file_content(game_lump(".stf")).substr(99 * 84 + 70), word_bytes({7, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(load_shop_stuff(1), changed);
}
