// Tunes written as text, and the song files that they become.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sample {

// General MIDI programs, counted from 0.
enum class Instrument {
    piano = 0,
    electric_piano = 4,
    celesta = 8,
    music_box = 10,
    marimba = 12,
    accordion = 21,
    guitar = 24,
    upright_bass = 32,
    finger_bass = 33,
    cello = 42,
    pizzicato = 45,
    harp = 46,
    strings = 48,
    trumpet = 56,
    horn = 60,
    oboe = 68,
    clarinet = 71,
    flute = 73,
    warm_pad = 89,
    drums = 128, // no program, but a channel: c2 is the bass drum, d2 the snare and f#2 the hi-hat
};

// A voice plays either a melody or a figure.
//
// A melody is notes such as "c4", "f#5" or "bb3", and "r" for a rest. ":3" after one makes it three steps
// long instead of one, and "|" ends a bar. A melody that is shorter than the tune is repeated.
//
// A figure is one bar, played on each of the tune's chords in turn. Its notes are the chord's 1, 3, 5, 8, 10
// and 12, counted up from the root in the voice's octave; "+" joins those that sound together.
struct Voice {
    Instrument instrument = Instrument::piano;
    int loudness = 90; // up to 127
    std::string_view melody{};
    std::string_view figure{};
    int octave = 3;
};

struct Tune {
    int step_ms = 0;
    int steps_per_bar = 0;
    std::string_view chords; // one for each bar, such as "Bb" or "F#m"
    std::vector<Voice> voices;
};

// Both end the program at a bar of the wrong length.
std::string midi_file(const Tune& tune);

// This format has one note at a time for each voice, no loudness, and only the pianos.
std::string bam_file(const Tune& tune);

} // namespace sample
