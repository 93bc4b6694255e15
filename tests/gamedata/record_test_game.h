// A game of loose lumps in the scratch folder, for tests that lay records out word by word.
#pragma once

#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/records.h"
#include "gamedata/fix_bits.h"
#include "gamedata/general_data.h"
#include "gamedata/record_sizes.h"
#include "support/old_game.h"
#include "support/scratch.h"

#include <numeric>
#include <string>
#include <vector>

// Its records have their oldest sizes, and no correction has been applied.
inline void open_old_loose_game() {
    open_empty_game();
    gen[gen_word::element_count] = 16;
}

inline void open_current_loose_game() {
    open_old_loose_game();
    for (int kind = 0; kind < record_kind_count; ++kind)
        setbinsize(static_cast<RecordKind>(kind), curbinsize(static_cast<RecordKind>(kind)));
    for (int bit = 0; bit < known_fix_bits; ++bit)
        fixbit_write(static_cast<FixBit>(bit), true);
    gen[gen_word::element_count] = max_elements;
}

// Each word holds its own number, so that a field shows where it was read from.
inline std::vector<int> numbered_words(int count) {
    std::vector<int> words(count);
    std::iota(words.begin(), words.end(), 0);
    return words;
}

// The bytes of a file whose record 0 is zeros and whose record 1 is `words`.
inline std::string as_second_record(const std::vector<int>& words) {
    return std::string(2 * words.size(), '\0') + encode_words(words);
}

// Ints and enums alike as a list of ints.
inline std::vector<int> numbers(auto... values) {
    return {static_cast<int>(values)...};
}
