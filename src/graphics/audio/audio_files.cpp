/*
 * Finds the file behind a song or effect number by trying one extension after another, and starts
 * songs by number.
 */
#include "graphics/audio/audio_files.h"

#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "graphics/audio/audio.h"

#include <fmt/core.h>

#include <span>

namespace {

// In order of preference.
constexpr std::string_view effect_extensions[] = {"ogg", "mp3", "wav"};
constexpr std::string_view song_extensions[] = {"mp3", "ogg", "mod", "xm", "s3m", "it", "mid", "bam"};

// The first existing file wins: with both sfx7.ogg and sfx7.wav present, effect 7 is the ogg.
std::string find_lump(std::string_view prefix, int number, std::span<const std::string_view> extensions) {
    for (const std::string_view extension : extensions) {
        std::string file = working_lump(fmt::format("{}{}.{}", prefix, number, extension));
        if (file_exists(file))
            return file;
    }
    return "";
}

} // namespace

std::string find_sfx_file(int effect) {
    return find_lump("sfx", effect, effect_extensions);
}

std::string find_song_file(int song) {
    if (std::string file = find_lump("song", song, song_extensions); !file.empty())
        return file;
    // The last resort is a lump with the bare number as its extension, so song 5 asks for ".5".
    // Any song file with a known extension goes before it.
    const std::string old_lump = game_lump(fmt::format(".{}", song));
    return file_exists(old_lump) ? old_lump : "";
}

void play_song_number(int song) {
    if (const std::string file = find_song_file(song); !file.empty())
        song_playfile(file);
}
