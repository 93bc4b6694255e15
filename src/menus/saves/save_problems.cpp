/*
 * Puts the number from current_save_slot before each message and writes it to the debug log.
 */
#include "menus/saves/save_problems.h"

#include "foundation/debug_log.h"

int current_save_slot = -1;

void rsav_error(std::string_view message) {
    debug("Save slot {}: {}", current_save_slot, message);
}

void rsav_error(std::string_view message, int number) {
    rsav_error(fmt::format("{} {}", message, number));
}
