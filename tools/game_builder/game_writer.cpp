/*
 * Turns a game definition into a folder of lumps and, for an ".rpg" path, packs that folder into
 * one archive and deletes it. The lump writers take their paths and general data from globals, so
 * BorrowedGame swaps these in for the length of write_folder() and puts the old values back
 * afterwards.
 */
#include "game_builder/game_writer.h"

#include "foundation/bsave.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/lump_archive.h"
#include "foundation/lump_entry.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/strings.h"
#include "game_builder/lump_writers.h"
#include "gamedata/fix_bits.h"
#include "gamedata/record_sizes.h"
#include "gamedata/upgrade/lump_changes.h"
#include "graphics/font.h"

#include <utility>

namespace {

// Points the player's record writers at the folder for as long as it lives.
class BorrowedGame {
public:
    // Saves each old value while setting the new one. note_game_opened() comes last, when paths
    // and gen already agree.
    BorrowedGame(const GameDef& game, const std::string& folder)
        : folder_(std::exchange(working_folder, folder)),
          base_(std::exchange(game_base, path_join(folder, game.short_name))),
          gen_(std::exchange(gen, game.gen)) {
        note_game_opened();
    }

    ~BorrowedGame() {
        working_folder = folder_;
        game_base = base_;
        gen = gen_;
        note_game_opened();
    }

    // A copy would restore the globals a second time when it is destroyed.
    BorrowedGame(const BorrowedGame&) = delete;
    BorrowedGame& operator=(const BorrowedGame&) = delete;

private:
    std::string folder_;
    std::string base_;
    std::array<int, gen_size> gen_;
};

void declare_current_format() {
    for (int number = 0; number < record_kind_count; ++number) {
        const auto kind = static_cast<RecordKind>(number);
        setbinsize(kind, curbinsize(kind));
    }
    for (int number = 0; number < known_fix_bits; ++number) {
        // Fix bits strictly between these two are written as off, and those on either side as on.
        const bool assigned = number <= static_cast<int>(FixBit::text_box_portraits) ||
                              number >= static_cast<int>(FixBit::harm_text);
        fixbit_write(static_cast<FixBit>(number), assigned);
    }
}

void write_font() {
    RawFont font{};
    copy_builtin_font(font);
    bsave_format_save(game_lump(".fnt"), font, 2 * raw_font_words);
}

void write_folder(const GameDef& game, const std::string& folder) {
    // Clears out an earlier build first, or its leftover lumps would end up in the new game.
    if (folder_exists(folder))
        kill_folder(folder);
    if (!makedir_with_parents(folder))
        quit_with_message("write_game: cannot make " + folder, 1);

    const BorrowedGame borrowed(game, folder);
    write_whole_file(working_lump("archinym.lmp"), game.short_name + "\r\ngame_builder\r\n");
    declare_current_format();
    write_font();
    write_definition_lumps(game);
    write_map_lumps(game);
    write_picture_lumps(game);
    write_audio_lumps(game);
    write_text_lumps(game);
    if (!game.script_files.empty())
        write_whole_file(game_lump(".kvp"), packed_lumps(game.script_files));
    // Must follow the definition and map writers, which put the record counts into gen.
    save_general_data();
    // Comes last so that an extra lump overwrites a generated one of the same name.
    for (const auto& [name, content] : game.extra_lumps)
        write_whole_file(working_lump(name), content);
}

} // namespace

std::string write_game(const GameDef& game, std::string_view path) {
    std::string target = path_make_absolute(path);
    if (!equal_ignoring_case(path_extension(target), "rpg")) {
        write_folder(game, target);
        return target;
    }
    // "my.rpg" is built in "my.rpg.lumps" beside it.
    const std::string folder = target + ".lumps";
    write_folder(game, folder);
    std::vector<std::string> names = find_files(folder, "*.*");
    lumplist_order(names);
    const bool packed = lumpfiles(names, target, folder);
    // Deleted before the result is checked, so a failed packing leaves no folder behind either.
    kill_folder(folder);
    if (!packed)
        quit_with_message("write_game: cannot write " + target, 1);
    return target;
}

// Each file is a header with its upper-case name and size, followed directly by its content. The
// map's order makes the result the same for the same files.
std::string packed_lumps(const std::map<std::string, std::string>& files) {
    std::string archive;
    for (const auto& [name, content] : files)
        archive.append(lump_header(to_upper(name), size_of(content))).append(content);
    return archive;
}
