/*
 * Turns a BAM song into a MIDI file with a single track by playing its commands through once. Each
 * command is taken off the front of the remaining song and either adds to the pending delay,
 * writes an event or moves the reading place. Loops and jumps work by putting an earlier place
 * back, so repeated parts are converted again each time. The finished track is then wrapped in the
 * chunks that a MIDI file needs.
 */
#include "graphics/audio/bam_to_midi.h"

#include "foundation/files.h"
#include "foundation/numbers.h"
#include "graphics/audio/fm_patches.h"

#include <array>

namespace {

constexpr std::string_view bam_magic = "CBMF";
constexpr int channel_count = 16;

// The high four bits of a command byte; the low four are a channel.
enum class Command {
    end_of_song = 0,
    note_on = 1, // then the note
    note_off = 2,
    instrument = 3, // then an FM patch
    loop_start = 5,
    loop_end = 6, // then a count
    return_from_jump = 7,
};

// A byte above this one is a delay, of as many steps as it lies above.
constexpr int last_command_byte = 127;
constexpr int ticks_per_delay_step = 4;

// The counts of a loop end that are no number of repeats.
constexpr int count_ignored = 254;
constexpr int count_jump_once = 255;

// Loops can be built so that they never finish.
constexpr int max_commands = 1'000'000;

namespace midi {
constexpr int note_off = 0x80;
constexpr int note_on = 0x90;
constexpr int control_change = 0xB0;
constexpr int program_change = 0xC0;
constexpr int meta = 0xFF;
constexpr int set_tempo = 0x51;
constexpr int end_of_track = 0x2F;

constexpr int max_data = 127;
// Four groups of 7 bits, or 268435455.
constexpr int max_varlen = (1 << 28) - 1;
constexpr int loop_marker_controller = 111;
constexpr int strike_velocity = 96;
constexpr int release_velocity = 64;
// Together with the tempo below, a tick lasts 500000 / 37 or about 13514 microseconds, so one
// delay step of 4 ticks is about 54 milliseconds.
constexpr int ticks_per_quarter_note = 37;
constexpr int microseconds_per_quarter_note = 500'000;
} // namespace midi

// A place in the song is the rest of the song from there on.
using Place = std::string_view;

// The note is kept because a note-off command does not name one. An empty repeats_left means that
// no counted loop is under way, which differs from 0, the last pass of one.
struct Channel {
    int note = 0;
    std::optional<Place> loop_start;
    std::optional<int> repeats_left;
};

// The places are views into the caller's bytes, which have to outlive the conversion. One
// jump_return serves all channels.
struct Conversion {
    Place rest;
    std::optional<Place> jump_return;
    std::array<Channel, channel_count> channels;
    int pending_delay = 0;
    std::string track;
};

// The tempo of 500000 in 3 bytes comes out as 07 A1 20 in hexadecimal.
void append_big_endian(std::string& block, std::int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i)
        block += static_cast<char>(value >> (8 * i));
}

void write_event(Conversion& song, std::initializer_list<int> event) {
    // Every MIDI event starts with the ticks since the one before. Clearing the delay afterwards
    // keeps it from being counted again.
    write_varlen(song.track, song.pending_delay);
    song.pending_delay = 0;
    for (const int byte : event)
        song.track += static_cast<char>(byte);
}

void write_tempo(Conversion& song) {
    constexpr int tempo_width = 3;
    write_event(song, {midi::meta, midi::set_tempo, tempo_width});
    append_big_endian(song.track, midi::microseconds_per_quarter_note, tempo_width);
}

void end_loop(Conversion& song, Channel& channel, int count) {
    if (!channel.loop_start || count == count_ignored)
        return;
    if (count == count_jump_once) {
        // Jumps do not nest. While one is open, a further one is passed over and reading goes on
        // behind it.
        if (!song.jump_return) {
            song.jump_return = song.rest;
            // The return place must be stored first, as this line overwrites it.
            song.rest = *channel.loop_start;
        }
    } else if (const int repeats = channel.repeats_left.value_or(count); repeats > 0) {
        // A count of 2 plays the part three times: the first two arrivals jump back and leave 1
        // and then 0, and the third goes on.
        channel.repeats_left = repeats - 1;
        song.rest = *channel.loop_start;
    } else {
        // Forgetting the count lets the loop start afresh if an outer loop comes back to it.
        channel.repeats_left.reset();
    }
}

int argument_size(Command command) {
    if (command == Command::instrument)
        return fm_patch_size;
    return command == Command::note_on || command == Command::loop_end ? 1 : 0;
}

// False at the end of the song.
bool convert_command(Conversion& song) {
    // The file's last byte is never acted on.
    if (song.rest.size() < 2)
        return false;
    const int byte = song.rest.front();
    song.rest.remove_prefix(1);
    if (byte > last_command_byte) {
        song.pending_delay += (byte - last_command_byte) * ticks_per_delay_step;
        return true;
    }

    // Byte 18 is command 1 on channel 2, since 18 / 16 = 1 with a remainder of 2. Command 4 has no
    // name, takes no argument and is skipped by the switch.
    const auto command = static_cast<Command>(byte / channel_count);
    const std::string_view argument = song.rest.substr(0, argument_size(command));
    // An argument that is cut short ends the song, so the cases below can read theirs without
    // checking.
    if (size_of(argument) < argument_size(command))
        return false;
    // The argument goes before the switch runs, so that places stored there lie behind the whole
    // command.
    song.rest.remove_prefix(argument.size());

    const int number = byte % channel_count;
    Channel& channel = song.channels[number];
    switch (command) {
    case Command::end_of_song:
        return false;
    case Command::note_on:
        // MIDI data bytes stop at 127. The clamped note is the one stored, so the note-off matches
        // the note-on.
        channel.note = min_int(argument[0], midi::max_data);
        write_event(song, {midi::note_on + number, channel.note, midi::strike_velocity});
        break;
    case Command::note_off:
        write_event(song, {midi::note_off + number, channel.note, midi::release_velocity});
        break;
    case Command::instrument:
        write_event(song, {midi::program_change + number, fm_patch_to_gm(argument)});
        break;
    case Command::loop_start:
        if (number == 0)
            write_event(song, {midi::control_change, midi::loop_marker_controller, midi::max_data});
        // This place lies behind the loop start itself, so a repeat does not write the marker
        // again.
        channel.loop_start = song.rest;
        break;
    case Command::loop_end:
        end_loop(song, channel, argument[0]);
        break;
    case Command::return_from_jump:
        // Without an open jump the place stays as it is.
        song.rest = song.jump_return.value_or(song.rest);
        song.jump_return.reset();
        break;
    }
    return true;
}

std::string midi_chunk(std::string_view name, std::string_view content) {
    std::string chunk(name);
    append_big_endian(chunk, size_of(content), 4);
    return chunk.append(content);
}

std::string midi_file(std::string_view track) {
    constexpr int single_track_format = 0;
    constexpr int track_count = 1;
    std::string header;
    for (const int field : {single_track_format, track_count, midi::ticks_per_quarter_note})
        append_big_endian(header, field, 2);
    // The header's three fields of 2 bytes make its content 6 bytes long.
    return midi_chunk("MThd", header) + midi_chunk("MTrk", track);
}

} // namespace

int write_varlen(std::string& midi, int n) {
    constexpr int group_bits = 7;
    constexpr int more_flag = 1 << group_bits;
    n = clamp_int(n, 0, midi::max_varlen);
    int length = 1;
    while (n >> (group_bits * length) != 0)
        ++length;
    // Writes the highest group first and flags each byte but the last. 200 needs two groups: 1 +
    // 128 = 129, then 72. The clamp above limits this to four bytes and keeps the shifts below the
    // width of an int.
    for (int group = length - 1; group >= 0; --group)
        midi += static_cast<char>((n >> (group_bits * group)) % more_flag + (group > 0 ? more_flag : 0));
    return length;
}

std::optional<std::string> bam_to_midi(std::string_view bam) {
    if (!bam.starts_with(bam_magic))
        return std::nullopt;
    Conversion song{.rest = bam.substr(bam_magic.size())};
    write_tempo(song);
    // A song that hits the limit is cut off there, but still gets its end-of-track event and forms
    // a complete file.
    for (int done = 0; done < max_commands && convert_command(song);)
        ++done;
    write_event(song, {midi::meta, midi::end_of_track, 0});
    return midi_file(song.track);
}

bool bam2mid(std::string_view input, std::string_view output) {
    // An unreadable input counts as empty, fails the check for the magic bytes and leaves the
    // output unwritten.
    const std::optional<std::string> midi = bam_to_midi(read_whole_file(input).value_or(""));
    return midi && write_whole_file(output.empty() ? std::string(input) + ".mid" : output, *midi);
}
