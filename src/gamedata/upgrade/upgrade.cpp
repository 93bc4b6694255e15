/*
 * Runs the upgrade from the check of the folder to the final commit. The steps share gen and the
 * lumps in the working folder: the version steps come before the completion of lumps and the
 * pending corrections, and the record counts are compared after these. gen is saved after the last
 * change to it and before the commit, so that the transaction includes it.
 */
#include "gamedata/upgrade/upgrade.h"

#include "foundation/command_line.h"
#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/folder_transaction.h"
#include "foundation/game_paths.h"
#include "foundation/program_end.h"
#include "gamedata/general_data.h"
#include "gamedata/upgrade/fix_bit_steps.h"
#include "gamedata/upgrade/lump_changes.h"
#include "gamedata/upgrade/missing_files.h"
#include "gamedata/upgrade/progress_screen.h"
#include "gamedata/upgrade/record_counts.h"
#include "gamedata/upgrade/version_steps.h"

void upgrade_game_data(std::span<int> font) {
    reset_upgrade_progress();
    if (!folder_is_writable(working_folder)) {
        fatal_error(fmt::format("Upgrade failure: {} not writeable", working_folder));
        return;
    }
    debug_note(full_upgrade ? "Full game data upgrade..." : "Partial game data upgrade...");
    // An author's own folder is changed for good, so either the whole upgrade happens or none of it does.
    if (is_unpacked_game && !begin_folder_transaction(working_folder))
        abandon_upgrade(fmt::format("Could not begin to change {}", working_folder));

    settle_element_count();
    upgrade_format_version(font);
    complete_lumps(font);
    apply_pending_corrections();
    // Has to follow the version steps, since one of them fills gen with default counts that may
    // not match the lumps.
    fix_record_counts();
    if (time_upgrade) {
        rpgfix("Upgrades complete.");
        log_upgrade_time();
    }

    constexpr int default_script_error_level = 5;
    // A stored 0 counts as not set, so a game cannot keep that level through an upgrade.
    if (gen[gen_word::script_error_level] == 0)
        gen[gen_word::script_error_level] = default_script_error_level;
    require_written(save_general_data(), game_lump(".gen"));
    if (!commit_folder_transaction())
        fatal_error(fmt::format("Impossible to upgrade game: Could not write {}", working_folder));
}
