/*
 * Tests two kinds of audio conversion: song commands turned into MIDI bytes, and MP3 files sent
 * through external programs to WAV and OGG. Most Bam tests go through events(), which cuts the
 * fixed start and end off the track, or notes(), which keeps just the pitches. The tool tests put
 * shell scripts where the converters are looked for, so the folders and scripts have to be in
 * place before the first conversion.
 */
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "graphics/audio/bam_to_midi.h"
#include "graphics/audio/converters.h"
#include "support/fake_backend.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

const std::string end_of_track = bytes({0xFF, 0x2F, 0x00});

// The track between the tempo event and the last delay's event.
std::string events(const std::string& commands) {
    // The MThd chunk takes 14 bytes, the name and length of MTrk 8, and the tempo event with its
    // delta time 7, which makes 29.
    constexpr int headers_and_tempo = 29;
    const std::string midi = bam_to_midi("CBMF" + commands).value();
    EXPECT_THAT(midi, EndsWith(end_of_track));
    return midi.substr(headers_and_tempo, midi.size() - headers_and_tempo - end_of_track.size());
}

// For songs that only start notes, with no delays.
std::string notes(const std::string& commands) {
    const std::string track = events(commands);
    std::string played;
    // A note on takes four bytes here (delta time, status, note, velocity), so the notes sit at 2,
    // 6, 10 and so on. A delta time of two bytes would throw this off.
    for (std::size_t i = 2; i < track.size(); i += 4)
        played += track[i];
    return played;
}

TEST(Bam, BecomesTheKnownMidiFile) {
    put_file("song", "CBMF" + bytes({0x10, 0x3C, 0x85, 0x20, 0x00}));
    EXPECT_TRUE(bam2mid("song"));
    // The command 0x85 waits (5 + 1) * 4 = 24 ticks, the 0x18 before the note off. The track
    // length of 19 runs from the tempo event's delta time to the last 0x00.
    EXPECT_EQ(file_content("song.mid"), "MThd" + bytes({0, 0, 0, 6, 0, 0, 0, 1, 0, 37}) + "MTrk" +
                                            bytes({0, 0, 0, 19}) +
                                            bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 0x3C,
                                                   0x60, 0x18, 0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}));

    put_file("other", "MThd");
    EXPECT_FALSE(bam2mid("other"));
    EXPECT_FALSE(file_exists("other.mid"));
}

TEST(Bam, CommandsBecomeEvents) {
    const std::string electric_piano = bytes({0x13, 1, 0x50, 0x0E, 0xF1, 0xD2, 0x50, 0x76, 0, 0, 6});
    // The expected bytes end with the delta time of the end-of-track event, so a song without
    // events still gives one byte. In the first row 0xB1 waits (49 + 1) * 4 = 200 ticks, written
    // as 0x81 0x48, that is 1 * 128 + 72.
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"long delay, stray note off", bytes({0xB1, 0x29, 0}), bytes({0x81, 0x48, 0x89, 0, 64, 0})},
        {"last byte ignored", bytes({0x80, 0x80}), bytes({4})},
        {"end of song", bytes({0x41, 0x05, 0x20, 0}), bytes({0})},
        {"note too high", bytes({0x11, 0xF0, 0x21, 0}), bytes({0, 0x91, 127, 96, 0, 0x81, 127, 64, 0})},
        {"known patch", '\x32' + electric_piano, bytes({0, 0xC2, 4, 0})},
        {"unknown patch", '\x32' + std::string(11, 'x'), bytes({0, 0xC2, 0, 0})},
        {"cut-off patch", '\x32' + electric_piano.substr(1), bytes({0})},
        {"loop marker", bytes({0x51, 0x80, 0x50, 0}), bytes({4, 0xB0, 111, 127, 0})},
    };
    for (const auto& [what, commands, expected] : cases)
        EXPECT_EQ(events(commands), expected) << what;
}

TEST(Bam, LoopsAreWrittenOut) {
    EXPECT_EQ(notes(bytes({0x51, 0x10, 'a', 0x61, 2, 0x10, 'b'})), "aaab");
    EXPECT_EQ(notes(bytes({0x51, 0x10, 'a', 0x61, 0, 0x61, 254, 0x62, 1})), "a");
    EXPECT_EQ(notes(bytes({0x51, 0x10, 'a', 0x52, 0x10, 'b', 0x62, 1, 0x61, 1})), "abbabb");
    // The first pass runs through 0x70 and plays b; on the second, 0x70 leaves the loop and c
    // follows.
    EXPECT_EQ(notes(bytes({0x51, 0x10, 'a', 0x70, 0x10, 'b', 0x61, 255, 0x10, 'c'})), "abac");
}

TEST(Bam, AnEndlessLoopStillEndsItsTrack) {
    const std::string track = events('\x51' + std::string(100, '\xFF') + bytes({0x61, 1, 0x61, 1, 0}));
    // With no event to write, the delays add up to one wait, held at 0x0FFFFFFF: the most that
    // four bytes of seven bits can carry.
    EXPECT_EQ(track, bytes({0xFF, 0xFF, 0xFF, 0x7F}));
}

void put_script(const std::string& path, const std::string& body) {
    put_file(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), S_IRWXU);
}

TEST(ExternalTools, ReportFailureAndStopOnEscape) {
    start_fake_graphics();
    put_script("fails", "exit 3");
    // With exec, sleep takes over the shell's process, so stopping that one process leaves no
    // child behind.
    put_script("hangs", "exec sleep 1000");
    EXPECT_EQ(run_external_tool(scratch_path("fails"), {}), "fails reported failure.");
    EXPECT_EQ(run_external_tool("/missing", {}), "Could not run /missing");

    const int pages_before = fake_backend.pages_shown;
    queue_taps({Key::none, Key::none, Key::none, Key::escape});
    EXPECT_EQ(run_external_tool(scratch_path("hangs"), {}), "User cancelled.");
    EXPECT_GT(fake_backend.pages_shown, pages_before);
}

TEST(ExternalTools, ConvertFilesWhateverTheirNames) {
    start_fake_graphics();
    temp_folder = scratch_path("temp/");
    support_folder_parent = scratch_path();
    const std::string support = scratch_path("support");
    put_script(support + "/madplay.exe", R"(cp "$3" "${2#wave:}")");
    // Writes its arguments and input to the output before it tests the quality, so a quality of 11
    // fails with a file already written. That is how the removal of a half-made out.ogg gets
    // tested.
    put_script(support + "/oggenc2.exe", R"({ echo "$1 $2"; cat "$5"; } > "$4"; test "$2" -le 10)");
    EXPECT_TRUE(can_convert_mp3());

    // Read as an option, split at spaces or expanded by a shell, this name would lead to the wrong
    // file.
    const std::string input = "-a \"b\" $(c);.mp3";
    put_file(input, "music");
    EXPECT_EQ(mp3_to_ogg(input, "out.ogg", 4), "");
    EXPECT_EQ(file_content("out.ogg"), "-q 4\nmusic");

    EXPECT_EQ(mp3_to_ogg(input, "out.ogg", 11), "wav to ogg conversion failed.");
    EXPECT_FALSE(file_exists("out.ogg"));
    EXPECT_THAT(find_files(temp_folder, "*"), IsEmpty());
    EXPECT_EQ(mp3_to_ogg("gone", "out.ogg", 4), "mp3 to wav conversion: gone does not exist");

    // A tool that succeeds without writing anything must still count as a failure.
    put_script(support + "/madplay.exe", "true");
    EXPECT_THAT(mp3_to_wav(input, "out.wav"), StartsWith("Could not find out.wav: "));
}

} // namespace
