/*
 * Holds what differs between the browser's modes: the masks to search with, the subfolders to
 * hide, the test of each file and the preview. While a list is built, browse_examine_file turns a
 * judge's Verdict into an entry. Later, browse_preview works on the entry under the cursor and
 * reuses the kind and text stored then. A preview can start a song or leave a loaded sound in the
 * state, and browse_stop_preview has to end it before the next one starts.
 */
#include "menus/tools/browser_modes.h"

#include "foundation/binary_file.h"
#include "foundation/lump_archive.h"
#include "foundation/paths.h"
#include "foundation/records.h"
#include "foundation/reload/document_file.h"
#include "foundation/strings.h"
#include "gamedata/record_strings.h"
#include "graphics/audio/audio.h"
#include "graphics/audio/music_format.h"
#include "graphics/bmp.h"
#include "graphics/pages.h"

#include <fmt/core.h>

#include <array>

namespace {

// Each format has its own bit, so sets are joined with | and tested with &.
constexpr int previewable_music = format_bit(MusicFormat::bam) | format_bit(MusicFormat::midi) |
                                  format_bit(MusicFormat::mod) | format_bit(MusicFormat::ogg) |
                                  format_bit(MusicFormat::xm) | format_bit(MusicFormat::it) |
                                  format_bit(MusicFormat::s3m);
// MP3 can be chosen but not previewed, so it is missing from the set above.
constexpr int valid_music = previewable_music | format_bit(MusicFormat::mp3);
constexpr int valid_effects =
    format_bit(MusicFormat::wav) | format_bit(MusicFormat::ogg) | format_bit(MusicFormat::mp3);

constexpr std::string_view cannot_preview_mp3 = "Cannot preview MP3, try importing";

bool file_begins_with(std::string_view file, std::string_view start) {
    return File(file, FileMode::read).read_bytes(start.size()) == start;
}

bool has_extension(std::string_view name, std::string_view extension) {
    return equal_ignoring_case(path_extension(name), extension);
}

// What a mode makes of one file.
struct Verdict {
    // A file that is not choosable is still listed, as a refused one, with the reason in about.
    bool choosable = true;
    std::string about{};
    // When this stays empty, browse_build_list shows the filename.
    std::string caption{};
};

Verdict refusal(std::string_view reason) {
    return {.choosable = false, .about = std::string(reason)};
}

Verdict judge_music(const std::string& file) {
    return music_file_header_ok(file, valid_music) ? Verdict{} : refusal("Not a valid music file");
}

Verdict judge_sound_effect(const std::string& file) {
    constexpr int largest_compressed_effect = 500 * 1024;
    if (!music_file_header_ok(file, valid_effects))
        return refusal("Not a valid sound effect file");
    // The limit is 512000 bytes, and a file of exactly that size passes. The extension "wav" is
    // exempt.
    if (file_size(file) > largest_compressed_effect && path_extension(file) != "wav")
        return refusal("File is too large (limit 500kB)");
    return {};
}

Verdict judge_mas_file(const std::string& file) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the signature's full length; a plain literal would end at its first zero
    // byte and match on less.
    if (file_begins_with(file, "\xFD\x0D\x9E\x00\x00\x00\x06"sv))
        return {.about = "MAS format"};
    if (file_begins_with(file, "\xFD\xD9\x9E\x00\x00\x07\x06"sv))
        return {.about = "MAS format (Tintwork)"};
    return refusal("Not a valid MAS file");
}

std::optional<Verdict> judge_bitmap(const std::string& file, BrowseMode mode) {
    constexpr int palette_picture_side = 16;
    const std::optional<BmpInfo> bmp = bmp_bitdepth(file);
    // No verdict, unlike a refusal, keeps the file out of the list.
    if (!bmp)
        return std::nullopt;
    const auto measures = [&](int width, int height) { return bmp->width == width && bmp->height == height; };

    // The text with the dimensions serves all cases but the last, which replaces the whole
    // verdict.
    Verdict verdict{.about = fmt::format("{}*{} pixels, {}-bit color", bmp->width, bmp->height, bmp->bits)};
    // A sprite sheet may be smaller than the screen, while a screen picture must match it exactly.
    if (mode == BrowseMode::sprite_bitmap)
        verdict.choosable = bmp->bits == 4 && bmp->width <= screen_width && bmp->height <= screen_height;
    else if (mode == BrowseMode::screen_bitmap)
        verdict.choosable = (bmp->bits == 8 || bmp->bits == 24) && measures(screen_width, screen_height);
    else if (bmp->bits == 24)
        verdict.choosable = measures(palette_picture_side, palette_picture_side);
    else
        verdict = {.choosable = bmp->bits == 8, .about = fmt::format("{}-bit color BMP", bmp->bits)};
    return verdict;
}

// Reads title and description from a lump that is copied out to the scratch folder. The verdict is
// choosable whatever the lump holds.
Verdict judge_game(const std::string& game, std::string_view scratch_folder) {
    constexpr std::string_view lump = "browse.txt";
    constexpr int title_word = 0;
    constexpr int description_word = 20;
    constexpr int record_words = 40;
    constexpr int text_limit = 38;

    const std::string copy = path_join(scratch_folder, lump);
    std::array<int, record_words> words{};
    lump_extract_to(game, lump, scratch_folder);
    loadrecord_file(words, copy, record_words, 0, /*warn=*/false);
    // Each game's copy has the same path, so one left behind could be read as the next game's
    // text.
    delete_file_checked(copy);
    return {.about = intbuf_to_string(words, description_word, text_limit),
            .caption = intbuf_to_string(words, title_word, text_limit)};
}

std::optional<Verdict> judge_file(const std::string& file, const browse_state& state) {
    switch (state.mode) {
    case BrowseMode::bam_music:
    case BrowseMode::music:
        return judge_music(file);
    case BrowseMode::sprite_bitmap:
    case BrowseMode::screen_bitmap:
        return judge_bitmap(file, state.mode);
    case BrowseMode::master_palette:
        // This mode lists two kinds of file, and the extension picks the judge.
        return has_extension(file, "mas") ? judge_mas_file(file) : judge_bitmap(file, state.mode);
    case BrowseMode::sound_effect:
        return judge_sound_effect(file);
    case BrowseMode::game:
        return judge_game(file, state.temp_folder);
    case BrowseMode::document: {
        const ReloadFileType type = reload_file_type_label(file);
        // The label serves both as the description of a loadable document and as the reason for
        // refusing another.
        return Verdict{.choosable = type.loadable, .about = type.label};
    }
    default:
        // The remaining modes accept whatever their mask finds, without opening it.
        return Verdict{};
    }
}

// These three return the text for the info box.
std::string preview_bam(const browse_entry& entry, const std::string& file) {
    // judge_music lets the other music formats through in this mode too, so the BAM header is
    // checked before anything is played.
    if (!music_file_header_ok(file, format_bit(MusicFormat::bam)))
        return entry.filename + " is not a valid BAM file";
    song_playfile(file);
    return {};
}

std::string preview_music(const browse_entry& entry, const std::string& file) {
    // Comes before the header check, which would fail for MP3 and leave the user with no
    // explanation.
    if (music_format_of(file) == MusicFormat::mp3)
        return std::string(cannot_preview_mp3);
    // A refused file fails here as well; it stays silent and its reason is shown.
    if (music_file_header_ok(file, previewable_music))
        song_playfile(file);
    return entry.about;
}

std::string preview_sound_effect(const browse_entry& entry, const std::string& file, int& slot) {
    constexpr int no_effect_number = -1;
    // A refused file is never loaded; its text says why.
    if (entry.kind == EntryKind::refused_file)
        return entry.about;
    if (music_format_of(file) == MusicFormat::mp3)
        return std::string(cannot_preview_mp3);
    // The slot is the state's own sound field, so browse_stop_preview can find the sound and
    // unload it. It is played by slot because it has no effect number.
    slot = LoadSound(file, no_effect_number);
    sound_play(slot, Playback::once, SoundBy::slot);
    return entry.about;
}

std::string preview_file(const browse_entry& entry, browse_state& state) {
    // Works by plain joining because the folder ends in a slash.
    const std::string file = state.folder + entry.filename;
    switch (state.mode) {
    case BrowseMode::bam_music:
        return preview_bam(entry, file);
    case BrowseMode::music:
        return preview_music(entry, file);
    case BrowseMode::sound_effect:
        return preview_sound_effect(entry, file, state.sound);
    default:
        return entry.about;
    }
}

std::string preview_entry(const browse_entry& entry, browse_state& state) {
    switch (entry.kind) {
    case EntryKind::drive:
        return "Drive";
    case EntryKind::root:
        return "Root";
    case EntryKind::path_folder:
        return "Directory";
    case EntryKind::subfolder:
        return "Subdirectory";
    // Files and refused files both end up here.
    default:
        return preview_file(entry, state);
    }
}

std::string document_label(std::string_view root_name, std::string_view file) {
    if (root_name == "rsav")
        return "VELDTARN Save-game";
    if (root_name == "editor")
        return "VELDTARN editor definition file";
    if (!root_name.empty())
        return fmt::format("RELOAD document ({})", root_name);
    // The filename matters only when the root node has no name: such a document in
    // "slicetree_0.reld" is labelled as a slice collection.
    const std::string name = to_lower(path_filename(file));
    const bool holds_slices = name.ends_with(".slice") || name.starts_with("slicetree_");
    return holds_slices ? "Saved slice collection" : "RELOAD document";
}

} // namespace

std::vector<BrowseMask> browse_masks(const browse_state& state) {
    switch (state.mode) {
    case BrowseMode::master_palette:
        return {{"*.mas"}, {"*.bmp"}};
    case BrowseMode::music:
        return {{"*.bam"}, {"*.mid"}, {"*.xm"}, {"*.it"}, {"*.mod"}, {"*.s3m"}, {"*.ogg"}, {"*.mp3"}};
    case BrowseMode::sound_effect:
        return {{"*.wav"}, {"*.ogg"}, {"*.mp3"}};
    case BrowseMode::game:
        // A game can also be a folder, so that mask asks for folders. browse_hides_subfolder drops
        // the same names from the subfolders, or they would be listed twice.
        return {{state.mask}, {"*.rpgdir", Listing::folders}};
    case BrowseMode::document:
        return {{"*.reld"}, {"*.reload"}, {"*.slice"}, {"*.rsav"}, {"*.editor"}};
    default:
        return {BrowseMask{state.mask}};
    }
}

bool browse_hides_subfolder(std::string_view name, BrowseMode mode) {
    // Folders ending in ".tmp" are hidden in every mode, and those with the extension "saves" in
    // all but the document mode.
    return to_lower(name).ends_with(".tmp") || (mode == BrowseMode::game && has_extension(name, "rpgdir")) ||
           (mode != BrowseMode::document && has_extension(name, "saves"));
}

std::optional<browse_entry> browse_examine_file(const std::string& name, const browse_state& state) {
    const std::optional<Verdict> verdict = judge_file(state.folder + name, state);
    if (!verdict)
        return std::nullopt;
    return browse_entry{.kind = verdict->choosable ? EntryKind::file : EntryKind::refused_file,
                        .filename = name,
                        .caption = verdict->caption,
                        .about = verdict->about};
}

void browse_preview(const BrowseList& list, browse_state& state) {
    // Has to come first: a new sound would overwrite the slot number of the old one, which could
    // then no longer be unloaded.
    browse_stop_preview(state);
    state.info = preview_entry(list[state.cursor.pt], state);
    state.preview_pending = false;
}

void browse_stop_preview(browse_state& state) {
    // Other modes start no song here, so music that is already playing is left alone.
    if (state.mode == BrowseMode::bam_music || state.mode == BrowseMode::music)
        song_halt();
    if (state.sound != no_sound_slot) {
        sound_stop(state.sound, SoundBy::slot);
        UnloadSound(state.sound);
        // Marks the slot as released, so calling this again does not unload it twice.
        state.sound = no_sound_slot;
    }
}

bool music_file_header_ok(std::string_view file, int formats) {
    const MusicFormat format = music_format_of(file);
    // A format outside the requested set is turned down before its header is read.
    if ((format_bit(format) & formats) == 0)
        return false;
    switch (format) {
    case MusicFormat::bam:
        return file_begins_with(file, "CBMF");
    case MusicFormat::midi:
        return file_begins_with(file, "MThd");
    case MusicFormat::xm:
        return file_begins_with(file, "Extended Module: ");
    // Formats without a signature test here pass on the result of music_format_of alone.
    default:
        return true;
    }
}

ReloadFileType reload_file_type_label(std::string_view file) {
    // The cheap look at the first bytes spares other files a full load.
    if (!file_begins_with(file, "RELD"))
        return {.label = "Has no RELOAD file header."};
    const Reload::DocumentPtr document = Reload::LoadDocument(file);
    if (!document)
        return {.label = "Reload document not loadable."};
    // The root is reached through the document, which must stay alive until the label has been
    // made from the node's name.
    const Reload::Node* root = Reload::DocumentRoot(document.get());
    if (!root)
        return {.label = "Reload document has broken root node"};
    return {.loadable = true, .label = document_label(Reload::NodeName(root), file)};
}
