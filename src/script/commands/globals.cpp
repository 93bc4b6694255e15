// Commands for the general data, the global variables, and the globals that save slots hold.
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "menus/saves/save_slots.h"
#include "script/commands/families.h"
#include "script/errors.h"
#include "script/instances.h"

#include <fmt/core.h>

namespace {

// Lets scripts read and write the general data and the global variables, and move globals to and
// from save slots. An index is checked before the array is touched: a bad general word is passed
// over in silence and reads as 0, while a bad global is also reported through Scripterr. Save
// slots are checked in the script's numbering and then lowered by one for the save functions.
int readgeneral(int word) {
    return valid_index(gen, word) ? gen[word] : 0;
}

void writegeneral(int word, int value) {
    if (valid_index(gen, word))
        gen[word] = value;
}

int readglobal(int id) {
    if (valid_index(global_vars, id))
        return global_vars[id];
    Scripterr(fmt::format("readglobal: Cannot read global {}. Out of range", id), error_level::bad_operation);
    return 0;
}

void writeglobal(int id, int value) {
    if (valid_index(global_vars, id))
        global_vars[id] = value;
    else
        Scripterr(fmt::format("writeglobal: Cannot write global {}. Out of range", id),
                  error_level::bad_operation);
}

// Save slots, which scripts count from 1.

bool is_script_slot(int slot) {
    return in_range_int(slot, 1, script_slot_count);
}

// Both ends are included, so a range of one global is allowed, but a reversed one is not.
bool is_range_of_globals(int first, int last) {
    return first >= 0 && first <= last && last < global_var_count;
}

// Leaves the running game's own global as it is.
int saved_global(int slot, int id) {
    // loadglobalvars writes into global_vars itself, so the running value is set aside first. With
    // 5 running and 9 saved, the exchange returns 9 and puts 5 back.
    const int running_value = global_vars[id];
    loadglobalvars(slot - 1, id, id);
    return std::exchange(global_vars[id], running_value);
}

int importglobals(int slot, int first, int last) {
    constexpr int left_out = -1;

    if (!is_script_slot(slot))
        return 0;
    // First -1 loads the whole set of globals, whatever last is. Otherwise last -1 returns the
    // saved value of one global, whose id is checked here because saved_global does not check it.
    // A proper range is loaded over the running values and gives 0.
    if (first == left_out)
        loadglobalvars(slot - 1, 0, global_var_count - 1);
    else if (last == left_out && valid_index(global_vars, first))
        return saved_global(slot, first);
    else if (is_range_of_globals(first, last))
        loadglobalvars(slot - 1, first, last);
    return 0;
}

void exportglobals(int slot, int first, int last) {
    if (is_script_slot(slot) && is_range_of_globals(first, last))
        saveglobalvars(slot - 1, first, last);
}

bool saveslotused(int slot) {
    return is_script_slot(slot) && save_slot_used(slot - 1);
}

void deletesave(int slot) {
    if (is_script_slot(slot))
        erase_save_slot(slot - 1);
}

constexpr Command commands[] = {
    command<readgeneral>("readgeneral"),     command<writegeneral>("writegeneral"),
    command<readglobal>("readglobal"),       command<writeglobal>("writeglobal"),

    command<importglobals>("importglobals"), command<exportglobals>("exportglobals"),
    command<saveslotused>("saveslotused"),   command<deletesave>("deletesave"),
};

} // namespace

CommandFamily global_commands() {
    return commands;
}
