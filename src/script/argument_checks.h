// Range checks that report a bad argument as a script error.
#pragma once

#include "script/errors.h"

#include <string_view>

struct ArgumentReport {
    std::string_view context{}; // empty for the running command's name
    int level = error_level::bad_argument;
    bool log_only = false;
};

// True when the value is in range; else reports context + ": invalid " + what + " " + value.
bool script_arg_check(int value, int minimum, int maximum, std::string_view what, ArgumentReport report = {});

// Each of these is true for a good argument, and reports a bad one in the running command's name.
bool check_item_slot_arg(int slot);
bool check_item_id_arg(int item);
bool check_party_slot_arg(int slot, int minimum = 0);
bool check_string_id_arg(int id);
bool check_formation_arg(int formation);
bool check_formation_slot_arg(int formation, int slot);
bool check_zone_arg(int zone);
bool check_map_position_arg(int x, int y);

// These take what a script's handles were resolved to: a slot of open_menus, a position in that menu.
bool check_menu_handle_arg(int menu_slot);
bool check_menu_item_handle_arg(int menu_slot, int position);
