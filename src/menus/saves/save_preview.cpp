/*
 * Turns a slot into what the picker shows, by way of a SaveSummary, so that one function serves
 * both save formats. The new document is tried first, and the old format is read only when there
 * is no document with a version. A document that proves unplayable gives an invalid preview and
 * does not fall back to the old format.
 */
#include "menus/saves/save_preview.h"

#include "foundation/debug_log.h"
#include "graphics/sprite_types.h"
#include "menus/saves/old_save.h"
#include "menus/saves/save_checks.h"
#include "menus/saves/save_document.h"
#include "menus/saves/save_files.h"
#include "menus/saves/save_problems.h"
#include "world/play_time.h"

namespace {

SaveSlotPreview preview_of(const SaveSummary& save) {
    if (!check_playable(save))
        return {};
    const PlayTime& time = save.play_time;
    SaveSlotPreview preview{
        .valid = true, .map = save.map, .play_time = play_time_text(time.days, time.hours, time.minutes)};

    // Backwards, so that the first hero is left as the leader.
    for (int slot = active_party_size - 1; slot >= 0; --slot) {
        // If only party slots 0 and 2 hold heroes, slot 2 sets the leader first and slot 0 then
        // overwrites it. Skipped slots keep a hero id of 0.
        const SavedHero& hero = save.party[slot];
        if (!game_has_hero(hero.id_plus_one))
            continue;
        preview.hero_ids[slot] = hero.id_plus_one;
        preview.heroes[slot] = hero.state;
        if (!game_has_picture(sprite_type::hero, hero.state.in_battle.picture))
            preview.heroes[slot].in_battle.picture = 0;
        preview.leader_name = hero.name;
        preview.leader_level = hero.state.lev;
    }
    return preview;
}

} // namespace

SaveSlotPreview get_save_slot_preview(int slot) {
    const ScopedSaveSlot reading(slot);
    if (const Reload::DocumentPtr document = read_saved_game_document(slot)) {
        debug_note("use nifty new save slot preview for slot {}", slot);
        return preview_of(summarize_rsav_root(Reload::DocumentRoot(document.get())));
    }
    debug_note("fall back to boring old save slot preview for {}", slot);
    return old_save_slot_used(slot) ? preview_of(summarize_old_save(read_old_save(slot))) : SaveSlotPreview{};
}
