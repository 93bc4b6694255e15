#include "support/old_game.h"

#include "foundation/bsave.h"
#include "foundation/files.h"
#include "foundation/folder_transaction.h"
#include "foundation/game_paths.h"
#include "gamedata/general_data.h"
#include "gamedata/upgrade/upgrade.h"
#include "support/scratch.h"

namespace {

std::string general_data(int version) {
    std::string words =
        sparse_words(500, {{0, 1}, {95, version}, {96, 750}, {101, 0xC2}, {173, 3}, {174, 4}});
    if (version >= 3) {
        // Two attacks, heroes, enemies, formations and text boxes, and no password.
        words.replace(2 * 34, 12, word_bytes({1, 1, 1, 1, 99, 1}));
        words.replace(2 * 94, 2, word_bytes({-1}));
    }
    return with_bsave_header(words);
}

std::string text_boxes() {
    std::string box(400, '\0');
    box.replace(0, 5, "Hello");
    box.replace(315, 4, word_bytes({-1, 700}));     // always fight formation 700
    box.replace(327, 8, word_bytes({-1, 1, 9, 9})); // always go on to box 1; money
    box.replace(348, 4, bytes({0x3F, 'Y', 'e', 's'}));
    box.replace(386, 14, word_bytes({9, 9, 9, 9, 9, 9, 9}));
    return box + box;
}

std::string palettes(int version) {
    const std::string used = std::string(16, '\1') + std::string(16, '\0') + std::string(16, '\xF0');
    if (version >= 5)
        return word_bytes({4444, 2, 0, 0, 0, 0, 0, 0}) + used;
    return with_bsave_header(used + std::string(97 * 16, '\0'));
}

void put_map(const std::string& number) {
    const std::string size = word_bytes({16, 10});
    put_file(game_lump(".t" + number), with_bsave_header(size + bytes({158, 157}) + std::string(158, '\0')));
    put_file(game_lump(".p" + number), with_bsave_header(size + std::string(160, '\0')));
    put_file(game_lump(".e" + number), with_bsave_header(size + std::string(160, '\0')));
    put_file(game_lump(".l" + number), with_bsave_header(sparse_words(1500)));
    put_file(game_lump(".n" + number),
             with_bsave_header(sparse_words(30, {{0, 7}, {14, 2}, {15, 8}, {18, 3}})));

    // Link 0 leads from door 0 to door 5 of map 1, and link 2 from door 0 to door 0 of map 0 if tag 9 is on.
    put_file(game_lump(".d" + number), with_bsave_header(sparse_words(1000, {{200, 5}, {400, 1}, {602, 9}})));
}

void put_definitions() {
    // A stun attack that has the old "damage MP" bit and fails against element 0, and a plain one.
    put_file(game_lump(".dt6"),
             sparse_words(40, {{0, 6}, {18, 14}, {20, 0x24}, {21, 0x20}, {23, 0x1800}}) + sparse_words(40));

    // A hero who is weak to element 1 and absorbs element 2.
    put_file(game_lump(".dt0"),
             sparse_words(318, {{0, 1}, {1, 'A'}, {23, 30}, {240, 2}, {241, 0x104}, {296, 8}}) +
                 sparse_words(318));

    // An enemy that is both weak and strong to element 3, and of enemy type 1.
    put_file(game_lump(".dt1"),
             sparse_words(160) +
                 sparse_words(160, {{0, 1}, {1, 'E'}, {22, 5}, {52, 5}, {53, 4}, {74, 0x0808}, {75, 0x200}}));

    put_file(game_lump(".itm"), sparse_words(100, {{0, 1}, {1, 'I'}, {46, 25}, {70, 1}}) + sparse_words(100));
    put_file(game_lump(".for"), sparse_words(80, {{40, 2}, {73, 5}, {74, 9}, {75, 9}}));
    put_file(game_lump(".say"), text_boxes());
    put_file(game_lump(".stf"), sparse_words(64, {{31, 1}, {32, 2}}));
    put_file(game_lump(".sng"), "\"Town, at night\"\r\n Battle \r\n");
}

} // namespace

void open_empty_game() {
    temp_folder = scratch_path("temp/");
    working_folder = scratch_path("game");
    game_base = working_folder + "/old";
    game_file = scratch_path("old.rpg");
    // As an author's own folder, which the upgrade changes for good.
    is_unpacked_game = true;
    if (!folder_exists(working_folder))
        makedir(working_folder);
    note_game_opened();
}

std::string sparse_words(int count, std::initializer_list<std::pair<int, int>> values) {
    std::string words(2 * count, '\0');
    for (const auto& [word, value] : values)
        words.replace(2 * word, 2, word_bytes({value}));
    return words;
}

std::string with_bsave_header(const std::string& data) {
    return bytes({0xFD, 0x99, 0x99, 0, 0}) + word_bytes({static_cast<int>(data.size())}) + data;
}

void open_old_game(int version) {
    open_empty_game();
    put_file(game_lump(".gen"), general_data(version));
    put_file(game_lump(".fnt"), with_bsave_header(std::string(2048, '\x11')));
    put_file(game_lump(".mas"), with_bsave_header(sparse_words(768, {{3, 1}, {4, 63}})));
    put_file(game_lump(".pal"), palettes(version));
    put_file(game_lump(".map"), sparse_words(40, {{19, 1}, {20, 3}}));

    // Door 0 of map 1.
    if (version < 2)
        put_file(game_lump(".dor"), with_bsave_header(sparse_words(600, {{300, 4}, {400, 6}, {500, 1}})));
    else
        put_file(game_lump(".dox"), sparse_words(600, {{300, 4}, {400, 6}, {500, 1}}));
    put_map("00");
    put_map("01");
    put_definitions();
}

RawFont reopen_and_upgrade() {
    recover_folder(working_folder);
    note_game_opened();
    RawFont font{};
    bsave_format_load(game_lump(".gen"), gen, "no general data");
    if (file_exists(game_lump(".fnt")))
        bsave_format_load(game_lump(".fnt"), font, "no font");
    upgrade_game_data(font);
    return font;
}

std::map<std::string, std::string> all_lumps() {
    std::map<std::string, std::string> lumps;
    for (const std::string& name : find_files(working_folder, "*.*"))
        lumps[name] = file_content(working_lump(name));
    return lumps;
}
