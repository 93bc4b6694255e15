/*
 * Each named check supplies the limits and wording for one kind of argument, and most pass them to
 * script_arg_check, which builds a message only for a bad value. The checks only report and return
 * false; it is up to the caller to stop. Both limits are inclusive, which is why counts are passed
 * less 1.
 */
#include "script/argument_checks.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "gamedata/formations.h"
#include "gamedata/general_data.h"
#include "script/plot_strings.h"
#include "world/current_map.h"
#include "world/inventory.h"
#include "world/menu_stack.h"
#include "world/party.h"

bool script_arg_check(int value, int minimum, int maximum, std::string_view what, ArgumentReport report) {
    if (in_range_int(value, minimum, maximum))
        return true;
    const std::string context = report.context.empty() ? running_command_name() : std::string(report.context);
    const std::string text = fmt::format("{}: invalid {} {}", context, what, value);
    // Logging alone skips Scripterr and so ignores the level, but the result is still false.
    if (report.log_only)
        debug(text);
    else
        Scripterr(text, report.level);
    return false;
}

bool check_item_slot_arg(int slot) {
    return script_arg_check(slot, 0, last_inventory_slot(), "item slot");
}

bool check_item_id_arg(int item) {
    return script_arg_check(item, 0, gen[gen_word::last_item], "item ID");
}

bool check_party_slot_arg(int slot, int minimum) {
    // A caller that gives -1 as the minimum lets -1 through as well as the real slots.
    return script_arg_check(slot, minimum, last_party_slot, "hero party slot");
}

bool check_string_id_arg(int id) {
    return script_arg_check(id, 0, plotstring_count - 1, "string ID");
}

bool check_formation_arg(int formation) {
    return script_arg_check(formation, 0, gen[gen_word::last_formation], "formation ID");
}

bool check_formation_slot_arg(int formation, int slot) {
    // A bad formation ends the check here, so one call makes at most one report.
    return check_formation_arg(formation) &&
           script_arg_check(slot, 0, formation_slot_count - 1, "formation slot");
}

bool check_zone_arg(int zone) {
    constexpr int last_script_zone = 9999;
    // Zone 0 is refused, unlike the 0 of the other IDs here.
    return script_arg_check(zone, 1, last_script_zone, "zone ID", {.level = error_level::bad_operation});
}

bool check_map_position_arg(int x, int y) {
    // Both coordinates are tested together so that a single message can show the pair and the
    // map's size.
    if (in_range_int(x, 0, map_wide - 1) && in_range_int(y, 0, map_high - 1))
        return true;
    command_error(fmt::format("invalid map position {},{} -- map is {}*{} tiles", x, y, map_wide, map_high),
                  error_level::bad_operation);
    return false;
}

bool check_menu_handle_arg(int menu_slot) {
    return script_arg_check(menu_slot, 0, top_menu(), "menu handle");
}

bool check_menu_item_handle_arg(int menu_slot, int position) {
    // The menu handle must pass first, because it indexes open_menus for the next limit. An empty
    // menu gives a maximum of -1, so each position in it is refused.
    return check_menu_handle_arg(menu_slot) &&
           script_arg_check(position, 0, size_of(open_menus[menu_slot].item_list) - 1, "menu item handle");
}
