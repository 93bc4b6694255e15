// Commands that put a script to sleep. The runner decides when it wakes.

#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "script/npc_references.h"

namespace {

void wait_ticks(int ticks) {
    if (ticks > 0)
        script_wait();
}

void waitforhero(int walker) {
    if (valid_walker(walker))
        script_wait();
}

void waitfornpc(int reference) {
    if (is_npc_slot_reference(reference) || is_npc_definition(reference))
        script_wait();
}

// A box that the player cannot advance would keep the script waiting for ever.
void waitfortextbox() {
    if (!suspended(Suspend::box_advance))
        script_wait();
}

constexpr Command commands[] = {
    command<wait_ticks>("wait"),
    command<script_wait>("waitforall"),
    command<waitforhero>("waitforhero"),
    command<waitfornpc>("waitfornpc"),
    command<script_wait>("waitforkey"),
    command<script_wait>("waitforcamera"),
    command<waitfortextbox>("waitfortextbox"),
    command<script_wait>("waitforscancode"),
};

} // namespace

CommandFamily wait_commands() {
    return commands;
}
