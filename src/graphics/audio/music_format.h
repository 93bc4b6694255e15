// The kinds of song and sound file, told apart by their names.
#pragma once

#include <string_view>

// One bit each, so that a set of formats fits an int.
enum class MusicFormat {
    none = 0,
    bam = 1,
    midi = 2,
    mod = 4,
    ogg = 8,
    mp3 = 16,
    xm = 32,
    it = 64,
    s3m = 128,
    wav = 256,
};

constexpr int format_bit(MusicFormat format) {
    return static_cast<int>(format);
}

// An extension that is a number means BAM. An unknown one is logged; a folder is not.
MusicFormat music_format_of(std::string_view file);

// Whether the file begins as a WAV file does.
bool wav_isvalid(std::string_view file);
