/*
 * Turns the songs, sounds, texts and names of a game definition into lumps, and stores the number
 * of the last song, sound and tag name in the global gen. Audio names, browse texts, map names and
 * global texts pass through text_record and are joined in a string that is written in one go. Tag
 * names are saved one at a time instead, and their count is read back from the size of the
 * finished file.
 */
#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "game_builder/lump_writers.h"
#include "gamedata/global_texts.h"
#include "gamedata/record_names.h"
#include "gamedata/record_sizes.h"
#include "gamedata/tag_names.h"

#include <fmt/core.h>

namespace {

constexpr int length_byte = 1;
constexpr int length_word = 2;
constexpr int map_name_record_size = 80;
constexpr int browse_text_record_size = 40;
constexpr int armor_slots = 4;

// A length of the given width, then the characters, in a record of fixed size.
std::string text_record(std::string_view text, int length_width, int record_size) {
    // The length field counts against the record size, so a map name of 100 characters is cut to
    // 80 - 1 = 79 and its length byte says 79.
    text = text.substr(0, record_size - length_width);
    std::string record;
    append_little_endian(record, size_of(text), length_width);
    record.append(text).resize(record_size);
    return record;
}

int write_audio_files(const std::vector<AudioFile>& files, std::string_view prefix,
                      std::string_view names_lump, RecordKind name_kind) {
    std::string names;
    const int last = write_records(files, [&](const AudioFile& file, int number) {
        // A file without content still gets its name record, so that the names after it keep their
        // places.
        names += text_record(file.name, length_word, curbinsize(name_kind));
        if (!file.content.empty())
            write_whole_file(working_lump(fmt::format("{}{}{}", prefix, number, file.extension)),
                             file.content);
    });
    write_whole_file(working_lump(names_lump), names);
    return last;
}

// A text that is stored empty stays empty, so once there is a lump it must spell out the defaults.
std::string global_text_lump(const GameDef& game) {
    // This works on a copy, in which an element name replaces a text given for the same index.
    std::map<int, std::string> texts = game.texts;
    for (int element = 0; element < size_of(game.element_names); ++element)
        texts[first_element_text + slots_per_element * element] = game.element_names[element];
    if (texts.empty())
        return "";
    // Taken before the defaults are merged in, so that defaults past the game's own last text do
    // not lengthen the lump. The emplace calls below leave texts alone that are already there.
    const int last_given = texts.rbegin()->first;
    for (const TextInfo& info : global_text_table())
        texts.emplace(info.index, info.fallback);
    for (int slot = 0; slot < armor_slots; ++slot)
        texts.emplace(first_armor_text + slot, fmt::format("Armor{}", slot + 1));

    std::string lump;
    for (const auto& [index, text] : texts) {
        if (index > last_given)
            break;
        // Each text starts at its index times the slot size. The resize fills slots that no text
        // claims with zeros.
        lump.resize(index * text_slot_size);
        lump += text_record(text, length_byte, max_int(text_slot_size, size_of(text) + length_byte));
    }
    return lump;
}

} // namespace

void write_audio_lumps(const GameDef& game) {
    gen[gen_word::last_song] = write_audio_files(game.songs, "song", "songdata.bin", RecordKind::song_name);
    gen[gen_word::last_sound] = write_audio_files(game.sounds, "sfx", "sfxdata.bin", RecordKind::sound_name);
}

void write_text_lumps(const GameDef& game) {
    write_whole_file(working_lump("browse.txt"),
                     text_record(game.title, length_word, browse_text_record_size) +
                         text_record(game.description, length_word, browse_text_record_size));
    write_whole_file(game_lump(".stt"), global_text_lump(game));

    std::string map_names;
    for (const MapDef& map : game.maps)
        map_names += text_record(map.name, length_byte, map_name_record_size);
    write_whole_file(game_lump(".mn"), map_names);

    // The tags must all be saved before the file size is read below.
    for (const auto& [tag, name] : game.tag_names)
        save_tag_name(name, tag);
    // The count takes the records of tags 0 and 1 to be implied, although they are stored.
    gen[gen_word::last_tag_name] = static_cast<int>(file_size(game_lump(".tmn")) / tag_name_record_size) + 1;
}
