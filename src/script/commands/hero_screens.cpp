// Commands that open the screens about heroes. The script goes on when the screen closes.

#include "gamedata/global_texts.h"
#include "menus/party/equip_screen.h"
#include "menus/party/hero_picker.h"
#include "menus/party/rename_screen.h"
#include "menus/party/spells_screen.h"
#include "menus/party/status_screen.h"
#include "menus/party/team_screen.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"

namespace {

// Opens the hero screens on request from a script. The status, spells and equipment screens need a
// hero in the active party, while renaming takes a hero in any valid party slot. A slot that fails
// its check opens nothing.
bool holds_active_hero(int slot) {
    return in_range_int(slot, 0, active_party_size - 1) && slot_has_hero(slot);
}

int pickhero() {
    // When the picker returns no hero, the script gets -1.
    return pick_party_hero_menu(global_text(Text::which_hero), LoneHero::asked_for).value_or(-1);
}

void renameherobyslot(int slot) {
    if (check_party_slot_arg(slot) && slot_has_hero(slot))
        rename_hero_screen(slot, Renaming::cancellable);
}

void statusscreen(int slot) {
    if (holds_active_hero(slot))
        run_status_screen(slot);
}

void spellsmenu(int slot) {
    if (holds_active_hero(slot))
        run_spells_menu(slot);
}

void equipmenu(int slot) {
    constexpr int slot_of_leader = -1;
    // Slot -1 stands for the first active hero. It is replaced before the check, so the slot found
    // has to pass holds_active_hero like one given by the script.
    if (slot == slot_of_leader)
        slot = nth_active_party_slot(0);
    if (holds_active_hero(slot))
        run_equip_menu(slot);
}

// The order and team commands open the same menu in two forms and take no slot.
constexpr Command commands[] = {
    command<pickhero>("pickhero"),
    command<renameherobyslot>("renameherobyslot"),
    command<statusscreen>("statusscreen"),
    command<spellsmenu>("spellsmenu"),
    command<equipmenu>("equipmenu"),
    command("ordermenu", [] { run_team_menu(TeamForm::order); }),
    command("teammenu", [] { run_team_menu(TeamForm::team); }),
};

} // namespace

CommandFamily hero_screen_commands() {
    return commands;
}
