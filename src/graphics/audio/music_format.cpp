/*
 * Tells song and sound files apart by extension, first trying numbers and then a table; only the
 * WAV check opens the file.
 */
#include "graphics/audio/music_format.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

struct KnownExtension {
    std::string_view extension;
    MusicFormat format;
};

constexpr KnownExtension known_extensions[] = {
    {"bam", MusicFormat::bam}, {"mid", MusicFormat::midi}, {"mod", MusicFormat::mod},
    {"ogg", MusicFormat::ogg}, {"mp3", MusicFormat::mp3},  {"xm", MusicFormat::xm},
    {"it", MusicFormat::it},   {"s3m", MusicFormat::s3m},  {"wav", MusicFormat::wav},
};

} // namespace

MusicFormat music_format_of(std::string_view file) {
    if (file.empty() || file.ends_with('/') || folder_exists(file))
        return MusicFormat::none;

    // Old games keep song n in a lump whose extension is n.
    const std::string extension = to_lower(path_extension(file));
    // The number must print back exactly as it was written: "12" gives 12 and then "12", so it is
    // BAM, while "012" gives "12" and is not. An empty extension never matches, so it goes on to
    // the table and is logged.
    if (extension == std::to_string(parse_leading_int(extension)))
        return MusicFormat::bam;

    for (const KnownExtension& known : known_extensions) {
        if (known.extension == extension)
            return known.format;
    }
    debug("unknown format: {} - {}", file, extension);
    return MusicFormat::none;
}

bool wav_isvalid(std::string_view file) {
    constexpr int header_size = 12; // "RIFF", a length, "WAVE"
    // The four length bytes between the two marks are read but not compared.
    const std::string header = File(file, FileMode::read).read_bytes(header_size);
    return header.starts_with("RIFF") && header.ends_with("WAVE");
}
