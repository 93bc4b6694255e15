// Plays on from a damaged slot of the old format. The input is a list of changes to a sound slot: a word's
// number, then its value. Two bytes that are left over cut the file short.
#include "foundation/little_endian.h"
#include "save_fuzzing.h"

#include <cstdint>

namespace {

// Most words are alike, so half of all numbers lead into the short runs in which each has its own meaning.
int word_named_by(int number) {
    constexpr int run_length = 32;
    constexpr std::array runs{
        0, 34 + 42, 34 + 64, 2763, 3305, 4453, 11956, 14595, second_record + 5000, second_record + 6038};
    const int rest = number / 2;
    if (number % 2 == 1)
        return rest % (2 * second_record);
    return runs[rest / run_length % runs.size()] + rest % run_length;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    static Play game(game_for_saving());

    constexpr std::size_t change_size = 4;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    OldSlotWords words = plain_old_slot();
    std::size_t at = 0;
    for (; at + change_size <= size; at += change_size)
        words[word_named_by(uint16_at(input, at))] = int16_at(input, at + 2);

    const std::string slot = old_slot_bytes(words);
    put_file("game.sav", size - at == 2 ? slot.substr(0, uint16_at(input, at)) : slot);
    erase_save_slot(0);
    play_from_first_slot(game, size);
    return 0;
}
