// The two files of menu_definitions.h. Items lie in any order, and each names its menu and its position.
#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/game_paths.h"
#include "gamedata/menu_definitions.h"
#include "gamedata/record_fields.h"

#include <map>

namespace {

// The record has one more word, which is never written: a file can end just before it.
constexpr int menu_words = 25;

// Serves reading and writing alike, since the fields object decides which way the words go. The
// flags travel as one word: packed first, so that a write has them, and unpacked last, so that a
// read takes effect.
void menu_layout(RecordFields& fields, MenuData& menu) {
    int bits = PackMenuBits(menu);
    fields.packed_text(0, menu_name_limit, menu.name);
    fields.word(11, menu.box_style);
    fields.word(12, menu.text_color);
    fields.word(13, menu.max_rows);
    fields.word(14, bits);
    fields.word(15, menu.offset_x);
    fields.word(16, menu.offset_y);
    fields.word(17, menu.anchor_x);
    fields.word(18, menu.anchor_y);
    fields.word(19, menu.text_align);
    fields.word(20, menu.min_chars);
    fields.word(21, menu.max_chars);
    fields.word(22, menu.border);
    fields.word(23, menu.on_close_script);
    fields.word(24, menu.esc_menu_plus_one);
    UnpackMenuBits(menu, bits);
}

int stored_menu_words() {
    return min_int(stored_words(RecordKind::menu), menu_words);
}

struct StoredItem {
    int menu = no_menu_record; // of a free record
    int position = 0;
    MenuItemData item{};
};

void item_layout(RecordFields& fields, StoredItem& stored) {
    MenuItemData& item = stored.item;
    int bits = PackMenuItemBits(item);
    // The file holds the menu's number plus 1: menu 0 is stored as 1, and 0 marks a free record.
    fields.biased_word(0, stored.menu, 1);
    fields.packed_text(1, menu_caption_limit, item.caption);
    fields.word(21, stored.position);
    fields.word(22, item.type);
    fields.word(23, item.subtype);
    fields.word(24, item.tag1);
    fields.word(25, item.tag2);
    fields.word(26, item.settag);
    fields.word(27, item.togtag);
    fields.word(28, bits);
    fields.words(29, item.extra);
    UnpackMenuItemBits(item, bits);
}

int stored_item_words() {
    return known_words(RecordKind::menu_item);
}

StoredItem LoadMenuItem(File& file, int record) {
    return decode_record(
        item_layout, read_words_at(file, record_offset(RecordKind::menu_item, record), stored_item_words()));
}

void SaveMenuItem(File& file, int record, const StoredItem& stored) {
    write_words_at(file, record_offset(RecordKind::menu_item, record),
                   encode_record(item_layout, stored, stored_item_words()));
}

// Takes the number of records from the file's size: 640 bytes in records of 64 make 10, so the
// last is 9, and an empty file gives -1. Rounding to the nearest drops an incomplete record at the
// end if less than half of it is there.
void reconcile_item_count(File& file) {
    const int size = getbinsize(RecordKind::menu_item);
    const int last = (size > 0 ? round_to_int(static_cast<double>(file.size()) / size) : 0) - 1;
    if (last != gen[gen_word::last_menu_item]) {
        debug("menuitem.bin record count sanity check failed {}->{}", gen[gen_word::last_menu_item], last);
        gen[gen_word::last_menu_item] = last;
    }
}

// Of two items that claim one position, the later one has it.
std::map<int, MenuItemData> items_by_position(File& file, int menu) {
    // Keyed by position, so the items come out in menu order wherever their records lie.
    std::map<int, MenuItemData> items;
    for (int record = 0; record <= gen[gen_word::last_menu_item]; ++record) {
        StoredItem stored = LoadMenuItem(file, record);
        if (stored.menu == menu && stored.position >= 0)
            items[stored.position] = std::move(stored.item);
    }
    return items;
}

} // namespace

MenuFiles game_menu_files() {
    return {.menus = working_lump("menus.bin"), .items = working_lump("menuitem.bin")};
}

// A number outside the game's menus gives a blank menu whose record stays no_menu_record. With
// MenuItems::skip, the list and the display order are left empty.
MenuData LoadMenuData(const MenuFiles& files, int record, MenuItems items) {
    if (!in_range_int(record, 0, gen[gen_word::last_menu]))
        return {};
    MenuData menu =
        decode_record(menu_layout, read_words_at(files.menus, record_offset(RecordKind::menu, record),
                                                 stored_menu_words()));
    menu.record = record;
    if (items == MenuItems::load)
        LoadMenuItems(files, menu, record);
    return menu;
}

// Appends to the menu's list without clearing it, so a caller that reloads a menu must empty the
// list first.
void LoadMenuItems(const MenuFiles& files, MenuData& menu, int record) {
    File file(files.items, FileMode::read);
    // Must come before items_by_position, which reads up to the general data's last item.
    reconcile_item_count(file);
    int expected = 0;
    for (auto& [position, item] : items_by_position(file, record)) {
        // Missing positions are logged and closed up: items stored at 0, 2 and 3 end up at 0, 1
        // and 2.
        for (; expected < position; ++expected)
            debug("menu {} item {} could not be found in {}", record, expected, files.items);
        menu.item_list.push_back(std::move(item));
        ++expected;
    }
    SortMenuItems(menu);
}

// The items are written only after the menu's own record, so false can also mean that just the
// items failed.
bool SaveMenuData(const MenuFiles& files, const MenuData& menu, int record) {
    return stored_menu_words() > 0 &&
           write_words_at(files.menus, record_offset(RecordKind::menu, record),
                          encode_record(menu_layout, menu, stored_menu_words())) &&
           SaveMenuItems(files, menu, record);
}

bool SaveMenuItems(const MenuFiles& files, const MenuData& menu, int record) {
    if (record < 0 || stored_item_words() == 0)
        return false;
    File file(files.items, FileMode::update);
    if (!file)
        return false;
    int& last = gen[gen_word::last_menu_item];
    // This refers to the general data itself, so growth in the loop is recorded there at once. The
    // limits keep a damaged value from stretching the loop.
    last = clamp_int(last, -1, int16_max);

    // The items take the first records that are free or were the menu's own, and then new ones.
    int position = 0;
    // Runs to the last record even when the items are all placed, to free what the menu no longer
    // needs. If menu 2 owns records 0, 3 and 5, record 1 is another menu's and 2 and 4 are free,
    // two items go to 0 and 2, and then 3 and 5 are freed.
    for (int slot = 0; slot <= last || position < size_of(menu.item_list); ++slot) {
        const int owner = slot <= last ? LoadMenuItem(file, slot).menu : no_menu_record;
        if (position < size_of(menu.item_list) && (owner == record || owner == no_menu_record)) {
            SaveMenuItem(file, slot,
                         {.menu = record, .position = position, .item = menu.item_list[position]});
            ++position;
            last = max_int(last, slot);
        } else if (owner == record) {
            // A default StoredItem names no menu, which marks the record as free.
            SaveMenuItem(file, slot, {});
        }
    }
    return file.close();
}
