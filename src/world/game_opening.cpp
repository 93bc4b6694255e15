#include "world/game_opening.h"

#include "foundation/bsave.h"
#include "foundation/clock.h"
#include "foundation/debug_log.h"
#include "foundation/file_systems.h"
#include "foundation/files.h"
#include "foundation/folder_copy.h"
#include "foundation/folder_lock.h"
#include "foundation/folder_transaction.h"
#include "foundation/game_paths.h"
#include "foundation/lump_archive.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/program_end.h"
#include "foundation/strings.h"
#include "foundation/temp_folder.h"
#include "foundation/value_stacks.h"
#include "foundation/version.h"
#include "gamedata/compatibility_check.h"
#include "gamedata/general_data.h"
#include "gamedata/global_texts.h"
#include "gamedata/lump_paths.h"
#include "gamedata/master_palettes.h"
#include "gamedata/record_names.h"
#include "gamedata/ui_colors_file.h"
#include "gamedata/upgrade/upgrade.h"
#include "graphics/backends/backend_selection.h"
#include "graphics/error_screen.h"
#include "graphics/font.h"
#include "graphics/frame_timing.h"
#include "graphics/hooks.h"
#include "graphics/input/joystick.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/mouse.h"
#include "graphics/input/player_controls.h"
#include "graphics/pages.h"
#include "graphics/palette16.h"
#include "graphics/screen_palette.h"
#include "graphics/slices/game_slices.h"
#include "graphics/sprite_cache.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/fades.h"
#include "graphics/window.h"
#include "menus/saves/save_slots.h"
#include "menus/saves/slot_picker.h"
#include "menus/tools/help_files.h"
#include "script/errors.h"
#include "script/instances.h"
#include "world/current_map.h"
#include "world/current_song.h"
#include "world/game_lifecycle.h"
#include "world/main_loop.h"
#include "world/map_entry.h"
#include "world/random_battles.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/working_files.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

RawFont builtin_font() {
    RawFont font{};
    copy_builtin_font(font);
    return font;
}

void prepare_working_folder() {
    if (!folder_exists(temp_folder))
        make_private_folder(temp_folder);
    is_unpacked_game = false;
    working_folder = playing_folder();
    game_base.clear();
    if (folder_exists(working_folder))
        empty_temp_folders();
    else
        makedir(working_folder);
}

// The log is written in the current folder, and belongs beside the game.
void move_log_to_game() {
    move_debug_log(
        [] {
            const std::string game_folder = path_without_filename(game_file);
            if (!game_folder.empty() && folder_is_writable(game_folder))
                change_folder(game_folder);
            else if (folder_is_writable(program_folder()))
                change_folder(program_folder());
            else
                change_folder(documents_folder);
        },
        LogMove::beside_game);
}

void show_loading_notice(GameSource source) {
    constexpr std::string_view notice = "Loading...";
    if (source == GameSource::browser)
        edgeboxstyle(4, 3, 312, 14, 0, vpage);
    else
        masterpal_set(master_palette);
    text_printedged(notice, centered_text_x(notice, screen_width / 2), 6, ui_colors[ui_color::text], vpage);
    page_present(vpage);
}

// A full disk is no fault of the game's, and must not be reported as a lump that the game lacks.
void require_unpacked(bool unpacked, std::string_view verb, std::string_view folder) {
    if (!unpacked)
        fatal_error(fmt::format("Could not {} {} into {}: {}", verb, game_file, folder, errno_text()));
}

bool report_recovery(Recovery recovery, std::string_view folder) {
    if (recovery != Recovery::rolled_back)
        return false;
    debug("An upgrade of {} that did not finish has been undone", folder);
    return true;
}

void show_notice(const std::string& notice) {
    debug_note(notice);
    centered_message_box(notice, ui_colors[ui_color::text], vpage);
    page_present(vpage);
}

// One frame, in which the window and the signals are answered.
constexpr int moment_ms = 50;

void wait_a_moment() {
    setwait(moment_ms);
    pollkeys();
    dowait();
}

// Only a journal of this program's tells that another player is upgrading the folder.
bool upgrade_under_way(const std::string& folder) {
    const std::vector<std::string> journals = find_files(folder, journal_name);
    return std::ranges::find(journals, journal_name) != journals.end() &&
           !is_foreign_journal(path_join(folder, journal_name));
}

// Shows the notice when it is new, as when the other player begins to upgrade while this one waits.
void show_changed_notice(std::string& shown, std::string notice) {
    if (notice != shown) {
        shown = std::move(notice);
        show_notice(shown);
    }
}

// The other run may take long over a big game, and the player must be able to give up meanwhile: the window
// and the signals are answered while this waits. A player that holds the folder may as well be copying it.
FolderLock wait_for_folder_lock(const std::string& folder) {
    FolderLock lock = FolderLock::try_take(folder);
    std::string notice;
    while (lock.outcome() == LockOutcome::held_elsewhere) {
        show_changed_notice(notice, fmt::format("Waiting for another player to finish {} {}",
                                                upgrade_under_way(folder) ? "upgrading" : "opening", folder));
        wait_a_moment();
        lock = FolderLock::try_take(folder);
    }
    return lock;
}

// Anything but another player's upgrade that changes the folder, as an editor that saves every moment, is
// some other program.
std::string why_the_copy_waits(const std::string& folder) {
    if (upgrade_under_way(folder))
        return fmt::format("Waiting for another player to finish upgrading {}", folder);
    return fmt::format("Waiting for another program to stop changing {}", folder);
}

// A run that the lock does not keep out may be upgrading the folder meanwhile, or a lock may not keep it out
// at all, or another program may be changing it, so the copy is made again where the folder changed under it,
// until it holds the folder as it stood at one moment. The player can give up, also in the middle of a long
// copy.
void copy_game_folder() {
    std::string notice;
    const auto wait = [&](int milliseconds) {
        show_changed_notice(notice, why_the_copy_waits(game_file));
        for (int waited = 0; waited < milliseconds; waited += moment_ms)
            wait_a_moment();
    };
    const FolderCopy copy = copy_folder_snapshot(
        game_file, working_folder, [] { pollkeys(); }, wait);
    switch (copy.outcome) {
    case CopyOutcome::copied:
        if (copy.passes > 1)
            debug_note("{} changed while it was copied, and took {} passes, {} bytes", game_file, copy.passes,
                       copy.bytes_copied);
        return;
    case CopyOutcome::failed:
        fatal_error(fmt::format("Could not copy {} into {}: {}", game_file, working_folder, copy.problem));
        return;
    case CopyOutcome::stopped:
        leave_program(exit_code_for_closed_window());
    }
}

// Why the folder may change under this run, or may not keep what this run changes, or "". The lock guards it
// only from the runs of this machine, and only where locks work.
std::string reason_the_folder_is_not_safe(const FolderLock& lock) {
    if (lock.outcome() == LockOutcome::failed)
        return fmt::format("{} cannot be locked ({}), and is played from a copy", game_file,
                           std::strerror(lock.error()));
    const std::optional<std::string_view> network = network_file_system(game_file);
    if (!network)
        return fmt::format("The file system of {} cannot be told ({}), and it is played from a copy",
                           game_file, errno_text());
    if (!network->empty())
        return fmt::format("{} lies on a network or FUSE file system ({}), whose locks may not reach other "
                           "machines, and is played from a copy",
                           game_file, *network);
    if (!folder_can_be_flushed(game_file))
        return fmt::format("{} cannot be flushed to the disk ({}), and is played from a copy", game_file,
                           errno_text());
    return "";
}

// Two runs must not upgrade one game folder at once, nor copy it while the other changes it. Only a folder
// that this run holds, on a file system that keeps the promises of the upgrade's journal, is changed in
// place. A run that was killed while it upgraded the folder left a journal, which is followed before anything
// reads the game.
struct ClaimedFolder {
    FolderLock lock;
    std::string reason_for_a_copy; // why the folder must not change, or ""
};

ClaimedFolder claim_game_folder() {
    if (!folder_exists(game_file))
        return {};
    ClaimedFolder claimed{.lock = wait_for_folder_lock(game_file)};
    claimed.reason_for_a_copy = reason_the_folder_is_not_safe(claimed.lock);
    if (!claimed.reason_for_a_copy.empty())
        return claimed;
    remove_leftover_probes(game_file);
    const Recovery recovery = recover_folder(game_file);
    report_recovery(recovery, game_file);
    if (recovery == Recovery::failed)
        claimed.reason_for_a_copy = fmt::format(
            "{} holds a journal that could not be followed, and is played from a copy", game_file);
    return claimed;
}

// The general data is read before anything else is unpacked, to learn whether this is a game at all.
// Returns the game's short name.
std::string peek_at_game() {
    require_unpacked(lump_extract_to(game_file, "archinym.lmp", temp_folder), "unpack", temp_folder);
    std::string archinym = read_archinym(temp_folder, game_file);
    require_unpacked(lump_extract_to(game_file, archinym + ".gen", temp_folder), "unpack", temp_folder);
    gen.fill(0);
    bsave_format_load(temp_file(archinym + ".gen"), gen, "general game data missing from " + game_file);
    return archinym;
}

// Why an unpacked game cannot be played in place, or "".
std::string reason_for_a_copy(bool too_new, const ClaimedFolder& claimed) {
    // The upgrader must not touch a game that is newer than it.
    if (too_new)
        return "newer";
    if (!claimed.reason_for_a_copy.empty())
        return claimed.reason_for_a_copy;
    if (!folder_is_writable(game_file))
        return fmt::format("{} not writeable", game_file);
    // A game from somebody else may link to files outside its folder, which writing must not reach.
    if (folder_shares_files(game_file))
        return fmt::format("{} holds links to other files, and is played from a copy", game_file);
    return "";
}

void fill_working_folder(const std::string& archinym, const ClaimedFolder& claimed) {
    const bool too_new = gen[gen_word::format_version] > current_format_version;
    if (too_new) {
        debug("genVersion = {}", gen[gen_word::format_version]);
        unsupported_game_warning();
    }

    if (!folder_exists(game_file)) {
        require_unpacked(unlumpfile_all(game_file, working_folder), "unpack", working_folder);
    } else if (const std::string reason = reason_for_a_copy(too_new, claimed); !reason.empty()) {
        if (!too_new)
            debug("{}", reason);
        copy_game_folder();
        report_recovery(recover_folder(working_folder), working_folder);
        // The general data that the peek found may belong to a state of the folder before the copy's, or to
        // a half-upgraded one.
        gen.fill(0);
        bsave_format_load(path_join(working_folder, archinym + ".gen"), gen,
                          "general game data missing from " + game_file);
    } else {
        working_folder = game_file;
        is_unpacked_game = true;
    }
    game_base = path_join(working_folder, archinym);
    note_game_opened();
}

void announce_game() {
    debug_note(version_banner());
    debug_note("Runtime info: {}  {}  ", gfx_backend_description, music_backend_name);
    debug_note("Playing game {} ({}) {} {}", path_filename(game_file), load_browse_text(" "), date_text(),
               time_text());
    const std::string title = load_browse_text("");
    window_caption_set(title.empty() ? game_file : title);
}

void prepare_scripts() {
    constexpr int highest_game_error_level = 5;
    if (file_exists(game_lump(".kvp")))
        require_unpacked(unlumpfile_all(game_lump(".kvp"), temp_folder), "unpack", temp_folder);
    if (script_error_level == 0)
        script_error_level = clamp_int(gen[gen_word::script_error_level] - 1, 0, highest_game_error_level);
    reset_script_system();
}

} // namespace

void prepare_for_game_choice() {
    prepare_working_folder();
    detect_joysticks();
    dpage = 1;
    vpage = 0;
    tick_ms = default_tick_ms;
    current_song = no_song;
    gen[gen_word::joystick_enabled] = 0;

    load_game_colors();
    window_caption_set("V.E.L.DTA.R.N");
    fonts_setdefault(builtin_font());
    mouse_show();
    default_controls();
}

void open_game(GameSource source) {
    move_log_to_game();
    init_save_paths();
    last_save_slot = 0;
    show_loading_notice(source);

    const ClaimedFolder claimed = claim_game_folder();
    const std::string archinym = peek_at_game();
    fill_working_folder(archinym, claimed);
    announce_game();
    check_game_compatibility();

    RawFont font = builtin_font();
    bsave_format_load(game_lump(".fnt"), font, "font missing from " + game_file);
    upgrade_game_data(font);
    gmap = blank_map_header();

    screen_fadeout();
    fade_in_pending = 1;
    fonts_setdefault(font);
    load_formation_set_rates();
    load_global_texts();
    prepare_scripts();
    stack_destroy();
    stack_create();
    SetupGameSlices();
    reset_request = false;
}

void close_game() {
    // A reset keeps the last few tags for the rest of the game, but the next game must not find them.
    tags = {};
    clear_textbox_state();
    reset_script_system();
    unload_map();
    DestroyGameSlices();
    SliceDebugDump();
    sprite_empty_cache();
    palcache_clear();
}

void load_game_colors() {
    if (game_base.empty()) {
        default_master_palette(master_palette);
        DefaultUIColors(ui_colors);
    } else {
        loadpalette(master_palette, gen[gen_word::master_palette]);
        ui_colors = LoadUIColors(gen[gen_word::master_palette]);
    }
}
