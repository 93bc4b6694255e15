// Any bytes as the commands of a BAM song. The result must be a track of well-formed events.
#include "graphics/audio/bam_to_midi.h"

#include <cstdlib>

namespace {

constexpr int headers_and_tempo = 29;
constexpr int first_status = 0x80;
constexpr int program_change = 0xC;
constexpr int max_delta_length = 4;

// A track that breaks off early makes at throw std::out_of_range, which nothing here catches, so
// that ends the run as well.
bool is_well_formed(std::string_view track) {
    while (true) {
        int delta_length = 1;
        while (track.at(delta_length - 1) >= first_status)
            ++delta_length;
        track.remove_prefix(delta_length);
        if (delta_length > max_delta_length || track.at(0) < first_status)
            return false;
        // The end-of-track event has to be all that is left, so bytes behind it do not pass.
        if (track == std::string_view("\xFF\x2F\x00", 3))
            return true;

        // Besides the program change, each event is taken to have two data bytes.
        const int data_length = track[0] >> 4 == program_change ? 1 : 2;
        if (track.at(1) >= first_status || track.at(data_length) >= first_status)
            return false;
        track.remove_prefix(1 + data_length);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    // The result is unwrapped at once: with the mark in front, a refusal counts as a failure too.
    const std::string midi = bam_to_midi(std::string("CBMF").append(data, size)).value();
    if (!is_well_formed(std::string_view(midi).substr(headers_and_tempo)))
        std::abort();
    return 0;
}
