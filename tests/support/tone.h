// A sound for tests to play.
#pragma once

#include "foundation/little_endian.h"
#include "support/scratch.h"

// A WAV file of 8-bit mono samples.
inline std::string square_wave_wav(int samples) {
    std::string file = "RIFF";
    append_int32(file, 36 + samples);
    file += "WAVEfmt " + word_bytes({16, 0, 1, 1, 22050, 0, 22050, 0, 1, 8}) + "data";
    append_int32(file, samples);
    for (int i = 0; i < samples; ++i)
        file += i % 50 < 25 ? '\x30' : '\xD0';
    return file;
}
