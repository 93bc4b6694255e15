/*
 * Turns a tune written as text into the bytes of a song, either as a standard MIDI file or as one
 * that begins with CBMF. Both writers get their notes from events_of, which reads each voice bar
 * by bar against the chords and returns the starts and ends of notes sorted by time. A writer
 * walks that list once and turns the steps since the last event into a delay before the next. A
 * bar of the wrong length ends the program.
 */
#include "sample_game/audio/score.h"

#include "foundation/numbers.h"
#include "foundation/program_end.h"
#include "foundation/strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

namespace sample {
namespace {

constexpr int semitones_per_octave = 12;

struct NoteEvent {
    int step = 0;
    // False sorts before true, and only the step counts for more. If a start came first, the end
    // of an earlier note of the same pitch would cut the new one off.
    bool begins = false;
    int voice = 0;
    int pitch = 0;

    // In this order a note ends before the next one begins. (clang-tidy 14 takes the defaulted comparison
    // for a comparison with a literal 0.)
    auto operator<=>(const NoteEvent&) const = default; // NOLINT(modernize-use-nullptr)
};

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Of a note or a chord, whose name begins with a letter and perhaps a sharp or a flat.
int pitch_in_octave(const std::string& name, int octave) {
    // A letter's place in this string is its distance from C in semitones: D is at 2, F at 5. So
    // `a4` gives 5 * 12 + 9 = 69.
    constexpr std::string_view scale = "C D EF G A B";
    // For a name of one letter, name[1] is the terminating zero, which std::string allows to be
    // read.
    const int accidental = name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    return (octave + 1) * semitones_per_octave + static_cast<int>(scale.find(to_upper(name)[0])) + accidental;
}

int semitones_above_root(int degree, const std::string& chord) {
    const int third = chord.ends_with('m') ? 3 : 4;
    // Degrees 8, 10 and 12 are the root, third and fifth an octave higher. A degree that is not
    // listed makes `at` throw.
    const std::map<int, int> semitones{{1, 0}, {3, third}, {5, 7}, {8, 12}, {10, 12 + third}, {12, 19}};
    return semitones.at(degree);
}

std::vector<NoteEvent> bar_events(const Tune& tune, int voice, int bar, std::string_view notes,
                                  const std::function<int(const std::string&)>& pitch_of) {
    std::vector<NoteEvent> events;
    int step = bar * tune.steps_per_bar;
    for (const std::string& word : words_of(notes)) {
        // `c4+e4:2` starts and ends two notes together and takes two steps; without a colon the
        // length is 1. A rest, `r`, only moves the step on.
        const std::vector<std::string> parts = split_string(word, ':');
        const int length = size_of(parts) > 1 ? std::stoi(parts[1]) : 1;
        for (const std::string& name : split_string(parts[0], '+')) {
            if (name == "r")
                continue;
            events.push_back({.step = step, .begins = true, .voice = voice, .pitch = pitch_of(name)});
            events.push_back({.step = step + length, .voice = voice, .pitch = pitch_of(name)});
        }
        step += length;
    }
    if (step != (bar + 1) * tune.steps_per_bar)
        quit_with_message(fmt::format("The bar \"{}\" is not {} steps long.", notes, tune.steps_per_bar), 1);
    return events;
}

std::vector<NoteEvent> events_of(const Tune& tune) {
    const std::vector<std::string> chords = words_of(tune.chords);
    std::vector<NoteEvent> events;
    for (int number = 0; number < size_of(tune.voices); ++number) {
        const Voice& voice = tune.voices[number];
        const bool is_melody = voice.figure.empty();
        const std::vector<std::string> bars = split_string(is_melody ? voice.melody : voice.figure, '|');
        for (int bar = 0; bar < size_of(chords); ++bar) {
            // In a melody the last character is the octave. In a figure the name is a degree of
            // the bar's chord: 3 over Am in octave 3 is 57 + 3 = 60.
            const auto pitch_of = [&](const std::string& name) {
                if (is_melody)
                    return pitch_in_octave(name, name.back() - '0');
                return pitch_in_octave(chords[bar], voice.octave) +
                       semitones_above_root(std::stoi(name), chords[bar]);
            };
            // A voice with fewer bars than there are chords starts over, so a figure of one bar is
            // repeated under each chord.
            for (const NoteEvent& event : bar_events(tune, number, bar, bars[bar % size_of(bars)], pitch_of))
                events.push_back(event);
        }
    }
    // The voices were added one after another; the writers need a single order in time, or a delay
    // could be negative.
    std::ranges::sort(events);
    return events;
}

int length_in_steps(const Tune& tune) {
    return size_of(words_of(tune.chords)) * tune.steps_per_bar;
}

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values)
        text += static_cast<char>(value);
    return text;
}

namespace midi {

constexpr int note_off = 0x80;
constexpr int note_on = 0x90;
constexpr int program_change = 0xC0;
constexpr int meta = 0xFF;
constexpr int tempo = 0x51;
constexpr int end_of_track = 0x2F;
constexpr int drum_channel = 9;
constexpr int ticks_per_step = 24;
constexpr int steps_per_beat = 2;

std::string big_endian(int value, int width) {
    std::string text;
    while (width-- > 0)
        text += static_cast<char>(value >> (8 * width));
    return text;
}

// Seven bits to a byte, with the top bit set in all but the last.
std::string delay(int steps) {
    // Nine steps are 216 ticks, written as 0x81 0x58. The last byte is made before the loop, so a
    // delay of 0 still has its one byte.
    int ticks = steps * ticks_per_step;
    std::string text = bytes({ticks & 0x7F});
    while ((ticks >>= 7) > 0)
        text.insert(0, bytes({0x80 | (ticks & 0x7F)}));
    return text;
}

std::string chunk(std::string_view name, const std::string& content) {
    return std::string(name) + big_endian(size_of(content), 4) + content;
}

} // namespace midi

namespace bam {

constexpr int end_of_song = 0x00;
constexpr int note_on = 0x10;
constexpr int note_off = 0x20;
constexpr int set_instrument = 0x30;
constexpr int no_delay = 127;
constexpr int ms_per_delay = 54;

// Every instrument but the electric piano shares the second patch, drums included.
std::string patch(Instrument instrument) {
    return instrument == Instrument::electric_piano
               ? bytes({0x13, 0x01, 0x50, 0x0E, 0xF1, 0xD2, 0x50, 0x76, 0x00, 0x00, 0x06})
               : bytes({0x21, 0x31, 0x4F, 0x80, 0xF2, 0x72, 0x52, 0x73, 0x00, 0x00, 0x06});
}

std::string delay(const Tune& tune, int steps) {
    // One byte for each step, so none for 0 steps. A step of 250 ms holds 250 / 54 = 4 whole
    // delays and gives the byte 131.
    return std::string(steps, static_cast<char>(no_delay + tune.step_ms / ms_per_delay));
}

} // namespace bam

} // namespace

std::string midi_file(const Tune& tune) {
    using namespace midi;
    // MIDI wants the microseconds of a beat: steps of 250 ms give 250 * 2 * 1000 = 500000.
    std::string track =
        delay(0) + bytes({meta, tempo, 3}) + big_endian(tune.step_ms * steps_per_beat * 1000, 3);
    // A voice's number is also its channel, except for drums, which choose no program because
    // their channel is the percussion channel.
    for (int voice = 0; voice < size_of(tune.voices); ++voice)
        if (const Instrument instrument = tune.voices[voice].instrument; instrument != Instrument::drums)
            track += delay(0) + bytes({program_change + voice, static_cast<int>(instrument)});

    int now = 0;
    for (const NoteEvent& event : events_of(tune)) {
        const Voice& voice = tune.voices[event.voice];
        const int channel = voice.instrument == Instrument::drums ? drum_channel : event.voice;
        // The first step of a bar is a little louder. A MIDI data byte ends at 127, so the
        // loudness of a voice may be 119 at most.
        const int accent = event.step % tune.steps_per_bar == 0 ? 8 : 0;
        track += delay(event.step - now) +
                 bytes({(event.begins ? note_on : note_off) + channel, event.pitch, voice.loudness + accent});
        now = event.step;
    }
    // The silence after the last note is written too, so that the song lasts as long as its
    // chords.
    track += delay(length_in_steps(tune) - now) + bytes({meta, end_of_track, 0});

    const std::string format_0_with_one_track = big_endian(0, 2) + big_endian(1, 2);
    return chunk("MThd", format_0_with_one_track + big_endian(ticks_per_step * steps_per_beat, 2)) +
           chunk("MTrk", track);
}

std::string bam_file(const Tune& tune) {
    using namespace bam;
    std::string file = "CBMF";
    for (int voice = 0; voice < size_of(tune.voices); ++voice)
        file += bytes({set_instrument + voice}) + patch(tune.voices[voice].instrument);

    int now = 0;
    for (const NoteEvent& event : events_of(tune)) {
        file += delay(tune, event.step - now);
        file += event.begins ? bytes({note_on + event.voice, event.pitch}) : bytes({note_off + event.voice});
        now = event.step;
    }
    return file + delay(tune, length_in_steps(tune) - now) + bytes({end_of_song});
}

} // namespace sample
