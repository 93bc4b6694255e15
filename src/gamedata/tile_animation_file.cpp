/*
 * Loads and saves a tileset's animation patterns as consecutive 16-bit words. Both directions go
 * through for_each_word(), whose visiting order is the file format.
 */
#include "gamedata/tile_animation_file.h"

#include "foundation/binary_file.h"
#include "foundation/game_paths.h"

namespace {

// That is 40 words, 20 for each pattern. for_each_word() must visit exactly as many, or a save
// would spill into the next tileset's record.
constexpr int record_size = 80;

// Visits the words of a record in the order of the file.
void for_each_word(auto& patterns, const auto& visit) {
    for (auto& pattern : patterns) {
        visit(pattern.first_tile);
        visit(pattern.stop_condition);
        for (auto& op : pattern.ops)
            visit(op);
        for (auto& argument : pattern.arguments)
            visit(argument);
    }
}

} // namespace

void loadtanim(int tileset, TileAnimPatterns& patterns) {
    File file(game_lump(".tap"), FileMode::read);
    if (!file)
        return;
    // A negative tileset reads from the end, where no record exists, instead of seeking before the
    // start.
    file.seek(tileset < 0 ? file.size() : std::int64_t{tileset} * record_size);
    for_each_word(patterns, [&]<typename Word>(Word& word) { word = static_cast<Word>(readshort(file)); });
}

bool savetanim(int tileset, const TileAnimPatterns& patterns) {
    if (tileset < 0)
        return false;
    File file(game_lump(".tap"), FileMode::update);
    file.seek(std::int64_t{tileset} * record_size);
    for_each_word(patterns, [&](auto word) { writeshort(file, current_position, static_cast<int>(word)); });
    return file.close();
}
