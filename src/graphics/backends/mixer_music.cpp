/*
 * Opens the audio device through SDL and plays one song at a time, looping it without end.
 * music_init() must succeed before anything can be played; music_close() undoes it and deletes the
 * MIDI files made on the way. BAM songs are first converted to MIDI files in the temporary folder,
 * which are used again within the run. The sound effects share this device and ask audio_is_open()
 * about it.
 */
#include "graphics/backends/mixer_music.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "graphics/audio/bam_to_midi.h"
#include "graphics/backends/backend_selection.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

namespace {

constexpr int sample_rate = 22050;
constexpr int stereo = 2;
constexpr int buffer_samples = 1024;
constexpr int initial_volume = MIX_MAX_VOLUME / 2;
constexpr int loop_forever = -1;

enum class AudioState { not_started, open, failed };

AudioState audio_state = AudioState::not_started;
int music_volume = 0;

// Not a smart pointer: the mixer must not be called while the program's statics are destroyed.
Mix_Music* song = nullptr;

// The MIDI files made in this run, each with the game and file that it was made from.
std::map<std::string, std::string> converted_songs;

void note_version(std::string_view library, const SDL_version* version) {
    music_backend_name +=
        fmt::format(", {} {}.{}.{}", library, int{version->major}, int{version->minor}, int{version->patch});
}

bool sdl_failure(std::string_view what) {
    debug("{}{}", what, SDL_GetError());
    return false;
}

bool start_sdl_audio() {
    // There are three cases: SDL is not running at all, it runs without audio, or it already has
    // audio and nothing is left to do.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        note_version("SDL", SDL_Linked_Version());
        if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_NOPARACHUTE) != 0)
            return sdl_failure("Can't start SDL (audio): ");
    } else if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return sdl_failure("Can't start SDL audio subsys: ");
    }
    return true;
}

// The window may still need the rest of SDL.
void stop_sdl_audio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
        return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL is shut down as a whole only when no other subsystem is still in use.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

bool open_mixer() {
    note_version("SDL_Mixer", Mix_Linked_Version());
    if (Mix_OpenAudio(sample_rate, AUDIO_S16LSB, stereo, buffer_samples) != 0)
        return sdl_failure("Can't open audio : ");
    return true;
}

void free_song() {
    if (song)
        Mix_FreeMusic(song);
    song = nullptr;
}

// Songs of different games can share a name and a length, so the name alone does not prove the file.
std::string converted_song(std::string_view bam) {
    // The low 12 bits of the length go into the name as hexadecimal digits: a "song.5" of 5000
    // bytes gives "song.5-388.bmd", as 5000 - 4096 = 904 = 0x388.
    constexpr int length_mask = 0xFFF;
    std::string midi =
        temp_file(fmt::format("{}-{:x}.bmd", path_filename(bam), file_size(bam) & length_mask));
    const std::string origin = opened_game_tag() + std::string(bam);
    // Looking up a new name creates an empty origin, which differs from the real one, so the song
    // is converted. The same happens when another file took the name or the MIDI file has
    // vanished.
    if (converted_songs[midi] != origin || !file_exists(midi)) {
        delete_file_checked(midi);
        bam2mid(bam, midi);
        converted_songs[midi] = origin;
    }
    return midi;
}

} // namespace

void music_init() {
    // Only not_started lets an attempt through. A failed state stays, because music_close()
    // returns early unless audio is open; after a proper close audio can be started again.
    if (audio_state != AudioState::not_started)
        return;
    if (start_sdl_audio() && open_mixer()) {
        audio_state = AudioState::open;
        music_volume = initial_volume;
    } else {
        audio_state = AudioState::failed;
        stop_sdl_audio();
    }
}

void music_close() {
    if (!audio_is_open())
        return;
    // The song must be freed while the mixer is still open, and the mixer closed before SDL's
    // audio ends.
    free_song();
    Mix_CloseAudio();
    stop_sdl_audio();
    audio_state = AudioState::not_started;
    for (const auto& [midi, origin] : converted_songs)
        delete_file_checked(midi);
    converted_songs.clear();
}

bool audio_is_open() {
    return audio_state == AudioState::open;
}

void music_play(std::string_view file, MusicFormat format) {
    if (!audio_is_open())
        return;
    // The old song goes first, so if the new one cannot be loaded there is silence, and `song`
    // stays null for the procedures below.
    free_song();
    file = trim_right(file);
    const std::string playable = format == MusicFormat::bam ? converted_song(file) : std::string(file);
    song = Mix_LoadMUS(resolve_path(playable).c_str());
    if (!song) {
        debug("Could not load song {} : {}", playable, SDL_GetError());
        return;
    }
    // The volume is set again for each song, from the value kept here.
    Mix_VolumeMusic(music_volume);
    Mix_PlayMusic(song, loop_forever);
}

void music_pause() {
    music_stop();
}

void music_stop() {
    // The song stays loaded until another is played or the audio is closed.
    if (song)
        Mix_HaltMusic();
}

void music_resume() {
    if (song)
        Mix_ResumeMusic();
}

void music_setvolume(float volume) {
    // Kept in the mixer's whole steps, of which there are 128: 0.5 becomes 64, and 0.3 becomes 38,
    // which music_getvolume() gives back as about 0.297.
    music_volume = round_to_int(volume * MIX_MAX_VOLUME);
    if (audio_is_open())
        Mix_VolumeMusic(music_volume);
}

float music_getvolume() {
    return static_cast<float>(music_volume) / MIX_MAX_VOLUME;
}
