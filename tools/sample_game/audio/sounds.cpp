// Sound effects, each a few sliding tones that die away.
#include "foundation/little_endian.h"
#include "sample_game/art/painting.h"
#include "sample_game/audio/audio.h"

#include <cmath>
#include <numbers>

namespace sample {
namespace {

constexpr int sample_rate = 22050;

enum class Wave { bell, reed, hiss };

// Times are in milliseconds from the start of the sound. A slide of 0.5 ends an octave lower, and
// 1 holds the pitch.
struct Tone {
    Wave wave = Wave::bell;
    double hz = 0;
    double slide = 1; // the last pitch, as a multiple of the first
    int start_ms = 0;
    int ms = 100;
    double volume = 0.3;
};

// Takes the position in cycles and not in seconds, so that the caller can change the pitch on the
// way. For a hiss, it is how far to move through the noise, and a higher pitch gives a finer hiss.
double wave_at(Wave wave, double cycles) {
    const double angle = 2 * std::numbers::pi * cycles;
    switch (wave) {
    case Wave::bell:
        return 0.8 * std::sin(angle) + 0.2 * std::sin(2 * angle);
    case Wave::reed:
        return 0.7 * std::sin(angle) + 0.3 * std::sin(3 * angle) + 0.2 * std::sin(5 * angle);
    case Wave::hiss:
        return 2 * rolling_noise(cycles, 0) - 1;
    }
    return 0;
}

// Adds to what is already there, so tones may overlap and come in any order.
void mix_in(std::vector<double>& samples, const Tone& tone) {
    constexpr double attack_samples = 60; // against a click at the start
    const int first = tone.start_ms * sample_rate / 1000;
    const int count = tone.ms * sample_rate / 1000;
    // Only ever lengthens the list. The new samples are 0, and a short tone does not cut off a
    // longer one before it.
    samples.resize(max_int(size_of(samples), first + count));
    double cycles = 0;
    for (int i = 0; i < count; ++i) {
        const double progress = 1.0 * i / count;
        // Rises in a straight line over 60 samples, about 3 ms, and dies away with the square of
        // what remains: a quarter is left at the halfway point.
        const double envelope = min_double(1, i / attack_samples) * (1 - progress) * (1 - progress);
        // Adds up the cycles sample by sample, because multiplying the time by a sliding pitch
        // would give the wrong pitch. The power makes the slide even to the ear: from 300 Hz with
        // a slide of 4, it is at 600 Hz halfway.
        cycles += tone.hz * std::pow(tone.slide, progress) / sample_rate;
        samples[first + i] += tone.volume * envelope * wave_at(tone.wave, cycles);
    }
}

// RIFF pads content of odd length with one more byte. None is added here, as the format's 16 bytes
// and the two-byte samples come out even.
std::string chunk(std::string name, const std::string& content) {
    append_int32(name, size_of(content));
    return name + content;
}

std::string wav_file(const std::vector<Tone>& tones) {
    constexpr int plain_samples = 1;
    constexpr int channels = 1;
    constexpr int bytes_per_sample = 2;
    std::string format;
    append_int16(format, plain_samples);
    append_int16(format, channels);
    append_int32(format, sample_rate);
    // Bytes per second, 44100. This and the next field, the bytes of one sample frame, would also
    // need multiplying by the channels if there were more than one.
    append_int32(format, std::int64_t{sample_rate} * bytes_per_sample);
    append_int16(format, bytes_per_sample);
    append_int16(format, std::int64_t{8} * bytes_per_sample);

    std::vector<double> samples;
    for (const Tone& tone : tones)
        mix_in(samples, tone);
    std::string data;
    // Overlapping tones can add up to more than 1, which would not fit into 16 bits, so the sum is
    // cut off before it is scaled.
    for (const double value : samples)
        append_int16(data, round_to_int(clamp_double(value, -1, 1) * int16_max));
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

// The same tone at each of the pitches in turn.
std::vector<Tone> run_of(Tone tone, int gap_ms, std::initializer_list<double> pitches) {
    std::vector<Tone> tones;
    for (const double hz : pitches) {
        tone.hz = hz;
        tones.push_back(tone);
        // Moved on after the tone is stored, so the first keeps its own start. With a gap of 55 ms
        // and tones of 110 ms, each begins halfway through the one before.
        tone.start_ms += gap_ms;
    }
    return tones;
}

void choose_interface_sounds(GameDef& game) {
    game.gen[gen_word::cursor_sound] = sound::cursor + 1;
    game.gen[gen_word::accept_sound] = sound::accept + 1;
    game.gen[gen_word::cancel_sound] = sound::cancel + 1;
    game.gen[gen_word::buy_sound] = sound::coins + 1;
    game.gen[gen_word::sell_sound] = sound::coins + 1;
    game.gen[gen_word::hire_sound] = sound::croak + 1;
    game.gen[gen_word::cannot_buy_sound] = sound::refusal + 1;
    game.gen[gen_word::cannot_sell_sound] = sound::refusal + 1;
    game.gen[gen_word::enemy_death_sound] = sound::vanish + 1;
}

} // namespace

void add_sounds(GameDef& game) {
    using enum Wave;
    // Has the same name as the namespace, but what stands before "::" is never looked up as a
    // variable, so sound::cursor still means the number.
    const auto sound = [&](int number, const char* name, const std::vector<Tone>& tones) {
        define(game.sounds, number, {name, ".wav", wav_file(tones)});
    };
    sound(sound::cursor, "Cursor", {{.hz = 880, .ms = 45, .volume = 0.2}});
    sound(sound::accept, "Accept", run_of({.ms = 110, .volume = 0.22}, 55, {784, 1175}));
    sound(sound::cancel, "Cancel", run_of({.ms = 100, .volume = 0.22}, 55, {587, 392}));
    sound(sound::coins, "Coins", run_of({.ms = 160, .volume = 0.18}, 45, {2093, 2637, 2349, 3136}));
    sound(sound::refusal, "Refusal", run_of({.wave = reed}, 110, {165, 147}));
    sound(sound::hit, "Hit",
          {{.wave = hiss, .hz = 5000, .slide = 0.2, .ms = 120, .volume = 0.45},
           {.hz = 180, .slide = 0.3, .ms = 140, .volume = 0.5}});
    sound(sound::fire, "Fire",
          run_of({.wave = hiss, .slide = 3, .ms = 380, .volume = 0.4}, 90, {500, 900, 1400}));
    sound(sound::water, "Water", run_of({.slide = 2.4, .ms = 90}, 60, {300, 480, 360, 620, 440, 760}));
    sound(sound::chime, "Chime", run_of({.ms = 420, .volume = 0.18}, 80, {740, 880, 1175, 1480, 1760}));
    sound(sound::wings, "Wings",
          run_of({.wave = hiss, .slide = 0.4, .ms = 240, .volume = 0.55}, 210, {700, 900, 800, 600}));
    // The two zeros are a pause: at 0 Hz the wave stays at its start, which is 0. The first four
    // tones end at 142 ms, and the last three begin at 204 ms.
    sound(sound::croak, "Croak",
          run_of({.wave = reed, .slide = 1.2, .ms = 40, .volume = 0.4}, 34,
                 {120, 125, 130, 135, 0, 0, 170, 180, 190}));
    sound(sound::vanish, "Vanish", {{.wave = reed, .hz = 700, .slide = 0.15, .ms = 350, .volume = 0.22}});
    choose_interface_sounds(game);
}

} // namespace sample
