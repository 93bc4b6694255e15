// The tunes. The title's rising third and fourth are the flame's motif: the moth has it in the minor.
#include "sample_game/audio/audio.h"
#include "sample_game/audio/score.h"

namespace sample {
namespace {

using enum Instrument;

// Six steps of 270 ms make a bar of 1620 ms, so the 16 bars last about 26 s. The melody has a bar
// for each of the 16 chords, and the lengths in a bar add up to 6: "c#6:3 b5 a5:2" is 3 + 1 + 2.
Tune lamplighters_waltz() {
    // The tune that is returned holds only views of its text. That works because a string literal
    // lives as long as the program; a std::string built here would be gone by the time the tune
    // was read.
    constexpr std::string_view melody = R"(
        f#5:2 a5:2 d6:2 | c#6:3 b5 a5:2 | b5:2 d6:2 b5 g5 | a5:6 |
        g5:2 b5:2 g5 e5 | f#5:3 e5 d5:2 | e5:2 f#5 g5 b5:2 | a5:4 r:2 |
        f#5:2 a5:2 d6:2 | e6:3 d6 c#6:2 | d6:2 b5:2 f#5:2 | b5:4 c#6 d6 |
        a5:3 f#5 d5:2 | g5:3 f#5 e5:2 | e5:2 a5:2 c#5:2 | d5:4 r:2)";
    // Flute and music box share one melody, so a change to it is heard in both. On a D chord the
    // harp plays d3 a3 d4 f#4 d4 a3, while the strings hold f#3, a3 and d4 for all six steps.
    return {.step_ms = 270,
            .steps_per_bar = 6,
            .chords = "D F#m G D  Em Bm Em A  D A Bm G  D Em A D",
            .voices = {{.instrument = flute, .loudness = 84, .melody = melody},
                       {.instrument = music_box, .loudness = 60, .melody = melody},
                       {.instrument = harp, .loudness = 72, .figure = "1 5 8 10 8 5"},
                       {.instrument = strings, .loudness = 44, .figure = "3+5+8:6"},
                       {.instrument = upright_bass, .loudness = 76, .figure = "1:6", .octave = 2}}};
}

// Eight steps of 260 ms make a bar of 2080 ms, and 16 bars about 33 s.
Tune reedmere() {
    constexpr std::string_view melody = R"(
        d5 g5 g5 a5 b5:2 g5:2 | e5 g5 c6 b5 a5:2 g5:2 | d5 g5 b5:2 a5 g5 a5 b5 | a5:3 f#5 d5:2 r:2 |
        e5 g5 b5:2 b5 a5 g5:2 | e5 g5 c6:2 c6 b5 a5 g5 | f#5 a5 d6 c6 a5:2 f#5:2 | g5:6 r:2 |
        c6:3 b5 c6 d6 e6:2 | d6:3 b5 g5:4 | a5:3 b5 c6 b5 a5 g5 | f#5:2 a5:2 d5:3 r |
        e5 g5 c6:2 e6:2 c6:2 | d6 b5 g5:2 b5:2 d6:2 | c6 b5 a5:2 d5 e5 f#5 a5 | g5:5 r:3)";
    // The drums have a melody and not a figure, since their notes choose an instrument and must
    // not move with the chords. Theirs is a single bar, 2 + 1 + 1 + 2 + 2 steps, which repeats
    // under all 16. Counting from c2 as key 36, a#4 is key 70, the maracas.
    return {.step_ms = 260,
            .steps_per_bar = 8,
            .chords = "G C G D  Em C D G  C G Am D  C G D G",
            .voices = {{.instrument = clarinet, .loudness = 84, .melody = melody},
                       {.instrument = guitar, .loudness = 66, .figure = "1 5 8+10 5 1 5 8+10 5"},
                       {.instrument = upright_bass, .loudness = 84, .figure = "1:3 r 5:3 r", .octave = 2},
                       {.instrument = drums, .loudness = 34, .melody = "r:2 a#4 a#4 r:2 a#4:2"}}};
}

// Written within the limits of bam_file: both voices are pianos, neither sets a loudness, and no
// notes are joined with "+".
Tune by_the_hearth() {
    constexpr std::string_view melody = R"(
        a4:2 c5:2 f5:2 | e5:3 d5 c5:2 | d5:2 f5:2 d5 bb4 | c5:6 |
        bb4:2 d5:2 g5:2 | f5:3 e5 d5:2 | c5 d5 e5:2 g5:2 | f5:5 r)";
    // The figure is a broken chord, f2 c3 a3 on F. Its highest note in the tune is the d4 of the
    // Bb bar, which keeps it below the melody's lowest, a4.
    return {.step_ms = 324,
            .steps_per_bar = 6,
            .chords = "F Am Bb F  Gm Dm C F",
            .voices = {{.instrument = electric_piano, .melody = melody},
                       {.instrument = piano, .figure = "1:2 5:2 10:2", .octave = 2}}};
}

Tune across_the_tarn() {
    // The bar of rest at the end is needed. Without it the melody would have 15 bars against 16
    // chords, and would start again over the last C.
    constexpr std::string_view melody = R"(
        g4:2 c5 e5:2 g5 | g5:3 d5:3 | e5:2 a5 a5 g5 e5 | g5:5 r |
        f5:2 a5 c6:2 a5 | g5:2 e5 c5:2 e5 | f5 e5 d5 a5:2 f5 | d5:5 r |
        a5:2 g5 f5:2 a5 | b5:2 a5 g5:2 b5 | b5:2 g5 e5:2 g5 | c6:3 a5:3 |
        a5 g5 f5 d5:2 f5 | g5 f5 d5 b4:2 d5 | c5:6 | r:6)";
    // Most melody bars pair a long note with a short one, 2 + 1 + 2 + 1 steps, and the plucked
    // bass marks the two halves with its "1:3 5:3". Notes that are joined share one length, so
    // "1+3+5:6" holds the whole chord through the bar.
    return {.step_ms = 230,
            .steps_per_bar = 6,
            .chords = "C G Am Em  F C Dm G  F G Em Am  Dm G C C",
            .voices = {{.instrument = accordion, .loudness = 80, .melody = melody},
                       {.instrument = harp, .loudness = 70, .figure = "1 5 8 10 12 8"},
                       {.instrument = strings, .loudness = 42, .figure = "1+3+5:6"},
                       {.instrument = pizzicato, .loudness = 80, .figure = "1:3 5:3", .octave = 2}}};
}

// The longest step of all the tunes: a bar takes 2720 ms, and the 8 bars nearly 22 s.
Tune the_hollow() {
    // The g#4 in the last bar is the third of the E major chord beneath it. An Em there would put
    // a g against it.
    constexpr std::string_view melody = R"(
        c5:2 e5:2 a5:4 | g5:2 e5:2 r:4 | a4:2 c5:2 f5:3 e5 | b4:4 r:4 |
        c5:2 e5:2 a5:2 b5:2 | a5:3 f5 d5:4 | f5:2 e5:2 c5:2 a4:2 | g#4:2 b4:2 e5:2 r:2)";
    return {.step_ms = 340,
            .steps_per_bar = 8,
            .chords = "Am Am F Em  Am Dm F E",
            .voices = {{.instrument = celesta, .loudness = 88, .melody = melody},
                       {.instrument = marimba, .loudness = 62, .figure = "1 r 5 8 r 5 10 r"},
                       {.instrument = warm_pad, .loudness = 62, .figure = "1+5+10:8", .octave = 2}}};
}

Tune scuffle() {
    constexpr std::string_view melody = R"(
        e5:2 b4 e5 g5:2 f#5 e5 | b5:3 a5 g5 f#5 e5:2 | e5:2 c5 e5 g5:2 a5 g5 | f#5:3 d5 a4:2 r:2 |
        e5:2 b4 e5 g5:2 a5 b5 | c6:3 b5 a5 g5 e5:2 | a5 g5 e5 c5 e5:2 a5:2 | f#5:2 d#5:2 b4:2 r:2 |
        c5:3 e5:3 a5:2 | a5:3 f#5:3 d5:2 | b4:3 d5:3 g5:2 | g5:3 e5:3 c5:2 |
        a4 c5 e5 a5 c6:2 a5:2 | b5 g5 e5 g5 b5:4 | b5 a5 f#5 d#5 f#5:2 a5:2 | b5:4 r:4)";
    // The strings enter on steps 1, 4 and 7 of the eight, across the even beat of the bass. The
    // drums have one sound on each step: bass drum on 1, 5 and 6, snare on 3 and 7, hi-hat on 2, 4
    // and 8.
    return {.step_ms = 185,
            .steps_per_bar = 8,
            .chords = "Em Em C D  Em C Am B  Am D G C  Am Em B B",
            .voices = {{.instrument = trumpet, .loudness = 84, .melody = melody},
                       {.instrument = strings, .loudness = 62, .figure = "3+5+8:2 r 3+5+8:2 r 3+5+8:2"},
                       {.instrument = finger_bass, .loudness = 92, .figure = "1 1 8 1 1 8 5 8", .octave = 2},
                       {.instrument = drums, .loudness = 70, .melody = "c2 f#2 d2 f#2 c2 c2 d2 f#2"}}};
}

Tune vespers_dance() {
    // The g#5 and c#6 in the second line belong to the major chords E and A below them, so melody
    // and chords have to be changed together.
    constexpr std::string_view melody = R"(
        f5:2 a5:2 d6:2 | c6:3 bb5 a5:2 | bb5:2 d6:2 bb5 g5 | a5:6 |
        g5:2 bb5:2 g5 d5 | f5:3 e5 d5:2 | e5 f5 g#5 b5 d6 b5 | c#6:4 a5:2 |
        f5:2 a5:2 d6:2 | e6:3 d6 c6:2 | d6:2 bb5:2 f5:2 | g5 a5 bb5 c6 d6 e6 |
        f6:3 d6 a5:2 | bb5:3 a5 g5:2 | e5 a5 c#6 e6 c#6 a5 | d6:4 r:2)";
    // With the shortest step of all the tunes, a bar takes 900 ms. The horn rests for two steps,
    // which leaves the start of the bar to the cello and the bass drum, and then plays on steps 3
    // and 5.
    return {.step_ms = 150,
            .steps_per_bar = 6,
            .chords = "Dm F Gm Dm  Gm Dm E A  Dm C Bb Gm  Dm Gm A Dm",
            .voices = {{.instrument = oboe, .loudness = 92, .melody = melody},
                       {.instrument = strings, .loudness = 70, .melody = melody},
                       {.instrument = harp, .loudness = 72, .figure = "1 5 8 10 12 10"},
                       {.instrument = horn, .loudness = 66, .figure = "r:2 3+5 r 3+5 r"},
                       {.instrument = cello, .loudness = 88, .figure = "1:4 5:2", .octave = 2},
                       {.instrument = drums, .loudness = 70, .melody = "c2:2 d2:2 d2 d2"}}};
}

Tune well_done() {
    // The four bars of rest keep the fanfare from being repeated: the tune has eight chords, and a
    // melody of four bars would be played twice. The other voices carry on alone.
    constexpr std::string_view melody = R"(
        f#5 a5 d6:2 r a5 d6:2 | b5 d6 g6:2 f#6 e6 d6:2 | c#6 b5 a5 b5 c#6:2 e6:2 | d6:6 r:2 |
        r:8 | r:8 | r:8 | r:8)";
    return {.step_ms = 190,
            .steps_per_bar = 8,
            .chords = "D G A D  D G A D",
            .voices = {{.instrument = flute, .loudness = 96, .melody = melody},
                       {.instrument = marimba, .loudness = 76, .figure = "1 5 8 10 12 10 8 5"},
                       {.instrument = pizzicato, .loudness = 84, .figure = "1:4 5:4", .octave = 2}}};
}

} // namespace

// Each song goes to the place its number gives, so these lines may stand in any order. The file
// ending has to agree with the function that makes the content: ".mid" with midi_file, ".bam" with
// bam_file.
void add_songs(GameDef& game) {
    define(game.songs, song::title, {"The Lamplighter's Waltz", ".mid", midi_file(lamplighters_waltz())});
    define(game.songs, song::village, {"Reedmere", ".mid", midi_file(reedmere())});
    define(game.songs, song::hearth, {"By the Hearth", ".bam", bam_file(by_the_hearth())});
    define(game.songs, song::tarn, {"Across the Tarn", ".mid", midi_file(across_the_tarn())});
    define(game.songs, song::cave, {"The Hollow", ".mid", midi_file(the_hollow())});
    define(game.songs, song::battle, {"Scuffle", ".mid", midi_file(scuffle())});
    define(game.songs, song::vesper, {"Vesper's Dance", ".mid", midi_file(vespers_dance())});
    define(game.songs, song::victory, {"Well Done", ".mid", midi_file(well_done())});
    // Stored one higher than the song's number: the title song is number 0 and is stored as 1, the
    // victory song is 7 and is stored as 8.
    game.gen[gen_word::title_song] = song::title + 1;
    game.gen[gen_word::victory_song] = song::victory + 1;
}

} // namespace sample
