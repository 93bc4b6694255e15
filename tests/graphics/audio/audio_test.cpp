// The real mixer, on SDL's driver that writes its samples to a file.
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "foundation/os_services.h"
#include "graphics/audio/audio.h"
#include "graphics/audio/audio_files.h"
#include "graphics/audio/music_format.h"
#include "graphics/backends/mixer_sound.h"
#include "support/scratch.h"
#include "support/tone.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

const std::string long_note = "CBMF" + bytes({0x10, 0x3C, 0xFF, 0x20, 0x00});

// Playback runs beside the test, so a result is polled for up to 20 seconds. The condition is
// called once more at the end, so it must bear repeated calls and stay true once met.
bool soon(auto condition) {
    const std::int64_t deadline = now_milliseconds() + 20'000;
    while (!condition() && now_milliseconds() < deadline)
        sleep_milliseconds(2);
    return condition();
}

// Louder than the dither that a synthesizer adds to silence.
bool sound_was_heard() {
    const std::string samples = file_content("speaker.raw");
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        if (std::abs(int16_at(samples, i)) > 100)
            return true;
    }
    return false;
}

struct Audio : testing::Test {
    Audio() {
        working_folder = scratch_path("game");
        game_base = working_folder + "/old";
        temp_folder = scratch_path("temp/");
        // The loop includes sound_slot_count itself, which gives a file to one effect more than
        // there are slots.
        for (int effect = 0; effect <= sound_slot_count; ++effect)
            put_file(working_lump(fmt::format("sfx{}.wav", effect)), square_wave_wav(500));
    }
    // This also runs after tests that never called start or have closed the audio themselves, so
    // audio_close has to accept both.
    ~Audio() override { audio_close(); }

    static void start(const char* driver = "disk") {
        // SDL reads these variables when it opens the device, so they must be set before
        // audio_init.
        set_environment_value("SDL_AUDIODRIVER", driver);
        set_environment_value("SDL_DISKAUDIOFILE", "speaker.raw");
        set_environment_value("SDL_DISKAUDIODELAY", "5");
        audio_init();
    }
};

TEST_F(Audio, ABamSongIsHeardAndItsMidiFileGoesAtTheEnd) {
    put_file(game_lump(".3"), long_note);
    start();
    EXPECT_EQ(song_getvolume(), 0.5F);
    // Output has to be flowing and silent first, otherwise stray noise could pass for the song.
    ASSERT_TRUE(soon([] { return file_size("speaker.raw") > 0; }));
    EXPECT_FALSE(sound_was_heard());

    play_song_number(3);
    EXPECT_TRUE(soon(sound_was_heard));
    EXPECT_EQ(logged(), "");
    EXPECT_THAT(find_files(temp_folder, "*"), ElementsAre("old.3-9.bmd"));
    audio_close();
    EXPECT_THAT(find_files(temp_folder, "*"), IsEmpty());
}

TEST_F(Audio, ASongIsConvertedOnceForEachGame) {
    put_file(working_lump("song1.bam"), long_note);
    start();
    play_song_number(1);
    // The second play fails on the spoilt file, which shows that the converted copy is reused.
    // After note_game_opened the song is converted anew and the bad copy no longer matters.
    put_file(temp_file("song1.bam-9.bmd"), "spoilt");
    play_song_number(1);
    EXPECT_THAT(take_log(), HasSubstr("Could not load song " + temp_file("song1.bam-9.bmd") + " : "));

    note_game_opened();
    play_song_number(1);
    EXPECT_EQ(logged(), "");
}

TEST_F(Audio, AWavEffectIsHeardAndEnds) {
    put_file(working_lump("SFX20.WAV"), square_wave_wav(2000));
    start();
    EXPECT_EQ(effect_play(20), 0);
    EXPECT_TRUE(soon([] { return !effect_isplaying(20); }));
    // The samples stay in the file, so they can still be checked after the effect has ended.
    EXPECT_TRUE(soon(sound_was_heard));
}

TEST_F(Audio, ANinthEffectWaitsForASlotAtRest) {
    start();
    for (int effect = 0; effect < sound_slot_count; ++effect)
        EXPECT_EQ(effect_play(effect, Playback::loop), effect);
    // A paused effect keeps its slot and still counts as playing, so effect 8 finds no room until
    // 5 is stopped, and then takes slot 5.
    effect_pause(2);
    EXPECT_EQ(effect_play(8), no_sound_slot);
    EXPECT_THAT(logged(), HasSubstr("sfx8.wav\", 8) no more sound slots available"));
    EXPECT_TRUE(effect_isplaying(2));

    effect_stop(5);
    EXPECT_EQ(effect_play(8), 5);
    sound_freeall();
    EXPECT_FALSE(effect_isplaying(0));
    // Effect 7 was in slot 7 before. With all slots freed, it gets the first one.
    EXPECT_EQ(effect_play(7), 0);
}

TEST_F(Audio, PlayingAgainResumesAnEffectButDoesNotRestartIt) {
    start();
    effect_play(0, Playback::loop);
    effect_play(0, Playback::once);
    effect_play(1);
    // Effect 1 started later with a sound of the same length, so its end shows that effect 0 has
    // gone past one pass: the second call did not turn its looping off.
    ASSERT_TRUE(soon([] { return !effect_isplaying(1); }));
    EXPECT_TRUE(effect_isplaying(0));

    put_file(working_lump("sfx9.wav"), square_wave_wav(100'000));
    do { // On a busy machine it may be over before it is paused.
        effect_play(9);
        effect_pause(9);
    } while (!effect_isplaying(9));
    // The effect can end only if this call resumes it and leaves it playing once. Still paused, or
    // now looping, it would go on counting as playing.
    effect_play(9, Playback::loop);
    EXPECT_TRUE(soon([] { return !effect_isplaying(9); }));
}

TEST_F(Audio, UnknownEffectsAndSlotsAreHarmless) {
    start();
    for (const SoundBy by : {SoundBy::effect, SoundBy::slot}) {
        for (const int number : {-1, 99}) {
            EXPECT_EQ(sound_play(number, Playback::once, by), no_sound_slot);
            sound_pause(number, by);
            sound_stop(number, by);
            UnloadSound(number);
            EXPECT_FALSE(sound_playing(number, by));
        }
    }
}

TEST_F(Audio, WithoutADeviceTheGamePlaysOnInSilence) {
    put_file(working_lump("song1.bam"), long_note);
    start("none");
    EXPECT_THAT(take_log(), HasSubstr("Can't open audio : "));
    // A repeated attempt must not log the failure again, since the log is expected to be empty at
    // the end.
    audio_init();
    play_song_number(1);
    song_halt();
    song_resume();
    song_setvolume(0.25F);
    EXPECT_EQ(song_getvolume(), 0.25F);
    EXPECT_EQ(effect_play(0), no_sound_slot);
    EXPECT_FALSE(effect_isplaying(0));
    EXPECT_EQ(logged(), "");
}

TEST_F(Audio, SongsPreferMp3AndEffectsOgg) {
    // Empty files will do, as the search goes by name. A wav is not accepted for song 4, and for
    // effect 7 the ogg wins over both the mp3 and the fixture's wav.
    for (const char* name : {"song3.ogg", "song3.mp3", "old.3", "song4.wav", "sfx7.mp3", "sfx7.ogg"})
        put_file(working_lump(name), "");
    EXPECT_EQ(find_song_file(3), working_lump("song3.mp3"));
    EXPECT_EQ(find_song_file(4), "");
    EXPECT_EQ(find_sfx_file(7), working_lump("sfx7.ogg"));
}

TEST_F(Audio, FormatsGoByExtension) {
    put_file("folder.mid/file", "");
    EXPECT_EQ(music_format_of("game.12"), MusicFormat::bam);
    EXPECT_EQ(music_format_of("tune.S3M"), MusicFormat::s3m);
    // A directory yields none without a log line, whatever its extension, while an unknown
    // extension is logged.
    EXPECT_EQ(music_format_of("folder.mid"), MusicFormat::none);
    EXPECT_EQ(logged(), "");
    for (const char* name : {"game.007", "tune.abc", "tune."}) {
        EXPECT_EQ(music_format_of(name), MusicFormat::none);
        EXPECT_THAT(take_log(), HasSubstr(fmt::format("unknown format: {} - ", name)));
    }
    EXPECT_TRUE(wav_isvalid(working_lump("sfx0.wav")));
    EXPECT_FALSE(wav_isvalid("folder.mid/file"));
}

} // namespace
