// "binsize.bin": the size that each kind of record has in this game. Records grew over the kit's history.
// The table is read once for each opening of a game (see note_game_opened()). Sizes are in bytes.
#pragma once

enum class RecordKind {
    attack,         // "attack.bin"
    shop_stuff,     // ".stf"
    song_name,      // "songdata.bin"
    sound_name,     // "sfxdata.bin"
    map_header,     // ".map"
    menu,           // "menus.bin"
    menu_item,      // "menuitem.bin"
    ui_colors,      // "uicolors.bin"
    text_box,       // ".say"
    npc_definition, // each map's "n" lump
    hero,           // ".dt0"
    enemy,          // ".dt1"
    item,           // ".itm"
};
constexpr int record_kind_count = 13;

struct RecordSizes {
    int old = 0; // before "binsize.bin" existed; 0 when there was no such file yet
    int current = 0;
};

constexpr RecordSizes record_sizes(RecordKind kind) {
    switch (kind) {
    case RecordKind::attack:
        return {0, 546};
    case RecordKind::shop_stuff:
        return {64, 84};
    case RecordKind::song_name:
        return {0, 32};
    case RecordKind::sound_name:
        return {0, 34};
    case RecordKind::map_header:
        return {40, 64};
    case RecordKind::menu:
        return {0, 52};
    case RecordKind::menu_item:
        return {0, 64};
    case RecordKind::ui_colors:
        return {0, 126};
    case RecordKind::text_box:
        return {400, 412};
    case RecordKind::npc_definition:
        return {30, 32};
    case RecordKind::hero:
        return {636, 858};
    case RecordKind::enemy:
        return {320, 734};
    case RecordKind::item:
        return {200, 420};
    }
    return {};
}

constexpr int oldbinsize(RecordKind kind) {
    return record_sizes(kind).old;
}

// The size that this player writes.
constexpr int curbinsize(RecordKind kind) {
    return record_sizes(kind).current;
}

// The size in this game, for offsets: 0..65535, so beware of dividing by it.
int getbinsize(RecordKind kind);

// The words of a buffer that holds a record of either size, and the last index of that buffer.
int record_buffer_words(RecordKind kind);
int record_ubound(RecordKind kind);

// False when the table could not be written.
bool setbinsize(RecordKind kind, int size);
