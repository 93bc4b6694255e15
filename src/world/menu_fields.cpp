/*
 * Gives scripts access to the settings of menus and items by number. Two tables, one for each kind
 * of record, pair an offset with a function that reads the field and one that writes it. The
 * public functions look the offset up through find_field and call what they find; for an unknown
 * offset a write changes nothing.
 */
#include "world/menu_fields.h"

#include "foundation/debug_log.h"

#include <array>
#include <type_traits>

namespace {

// read and write are plain function pointers, so the lambdas stored in them can capture nothing.
// That is why the member or the index comes in as a template argument.
template <typename Record>
struct Field {
    int offset;
    int (*read)(const Record&);
    void (*write)(Record&, int);
};

// A field that is a member of its record, whether a number or an enumeration.
template <typename Record, auto member>
constexpr Field<Record> member_field(int offset) {
    return {offset, [](const Record& record) { return static_cast<int>(record.*member); },
            [](Record& record, int value) {
                // The number is not checked, so an enumeration can end up with a value that none
                // of its names has. Code that switches on such a member has to cope with that.
                record.*member = static_cast<std::remove_reference_t<decltype(record.*member)>>(value);
            }};
}

// A pointer to member names the whole of extra and not one element, so member_field cannot serve
// here.
template <int index>
constexpr Field<MenuItemData> extra_field(int offset) {
    return {offset, [](const MenuItemData& item) { return item.extra[index]; },
            [](MenuItemData& item, int value) { item.extra[index] = value; }};
}

// Offset 15 stands for no single member: its number is put together and taken apart by the two bit
// functions.
constexpr std::array menu_fields = {
    member_field<MenuData, &MenuData::box_style>(12),
    member_field<MenuData, &MenuData::text_color>(13),
    member_field<MenuData, &MenuData::max_rows>(14),
    Field<MenuData>{15, PackMenuBits, UnpackMenuBits},
    member_field<MenuData, &MenuData::offset_x>(16),
    member_field<MenuData, &MenuData::offset_y>(17),
    member_field<MenuData, &MenuData::anchor_x>(18),
    member_field<MenuData, &MenuData::anchor_y>(19),
    member_field<MenuData, &MenuData::text_align>(20),
    member_field<MenuData, &MenuData::min_chars>(21),
    member_field<MenuData, &MenuData::max_chars>(22),
    member_field<MenuData, &MenuData::border>(23),
    member_field<MenuData, &MenuData::on_close_script>(24),
    member_field<MenuData, &MenuData::esc_menu_plus_one>(25),
};

// These offsets overlap those of menus: 24 is tag1 here but on_close_script above. A lookup must
// therefore use the table that belongs to the record.
constexpr std::array item_fields = {
    member_field<MenuItemData, &MenuItemData::type>(22),
    member_field<MenuItemData, &MenuItemData::subtype>(23),
    member_field<MenuItemData, &MenuItemData::tag1>(24),
    member_field<MenuItemData, &MenuItemData::tag2>(25),
    member_field<MenuItemData, &MenuItemData::settag>(26),
    member_field<MenuItemData, &MenuItemData::togtag>(27),
    Field<MenuItemData>{28, PackMenuItemBits, UnpackMenuItemBits},
    extra_field<0>(29),
    extra_field<1>(30),
    extra_field<2>(31),
};

// The result points into the table itself, so it stays valid as long as the table does. The
// caller's name serves only the log message.
template <typename Record, std::size_t count>
const Field<Record>* find_field(const std::array<Field<Record>, count>& fields, int offset,
                                std::string_view caller) {
    for (const Field<Record>& field : fields)
        if (field.offset == offset)
            return &field;
    debug("{}: {} is an invalid integer offset", caller, offset);
    return nullptr;
}

} // namespace

int read_menu_int(const MenuData& menu, int offset) {
    const auto* field = find_field(menu_fields, offset, "read_menu_int");
    return field ? field->read(menu) : 0;
}

// Nothing is worked out anew here. A new max_rows, for example, reaches the cursor's limits only
// when menu_init_cursor next runs.
void write_menu_int(MenuData& menu, int offset, int value) {
    if (const auto* field = find_field(menu_fields, offset, "write_menu_int"))
        field->write(menu, value);
}

int read_menu_item_int(const MenuItemData& item, int offset) {
    const auto* field = find_field(item_fields, offset, "read_menu_item_int");
    return field ? field->read(item) : 0;
}

// Writing tag1 or tag2 leaves the item's disabled mark as it was until
// refresh_menu_item_visibility runs.
void write_menu_item_int(MenuItemData& item, int offset, int value) {
    if (const auto* field = find_field(item_fields, offset, "write_menu_item_int"))
        field->write(item, value);
}
