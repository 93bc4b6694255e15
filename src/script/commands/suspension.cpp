// Commands that switch parts of the world off and on again.

#include "gamedata/general_data.h"
#include "script/commands/families.h"
#include "world/hero_movement.h"
#include "world/random_battles.h"

namespace {

// The flag is a template argument, not a function parameter, so each instantiation is a function
// of its own that takes nothing from the script and can be named in the table.
template <Suspend what>
void suspend() {
    set_suspended(what, true);
}

// Clears the flag and does nothing more. Where resuming needs a further step, the table must name
// a dedicated function instead of an instantiation of this one.
template <Suspend what>
void resume() {
    set_suspended(what, false);
}

// Every spelling of this command has to lead here: a plain resume<Suspend::caterpillar> would
// clear the flag but leave the trail without its interpolation.
void resumecaterpillar() {
    resume<Suspend::caterpillar>();
    interpolate_caterpillar_trail();
}

// The countdown restarts at each call, even if random enemies were not suspended at the time.
void resumerandomenemies() {
    resume<Suspend::random_enemies>();
    restart_random_battle_countdown();
}

// Two names may share one handler. The array has static storage duration, so it outlives the
// function that hands it out as a CommandFamily.
constexpr Command commands[] = {
    command<suspend<Suspend::npcs>>("suspendnpcs"),
    command<resume<Suspend::npcs>>("resumenpcs"),
    command<suspend<Suspend::player>>("suspendplayer"),
    command<resume<Suspend::player>>("resumeplayer"),
    command<suspend<Suspend::obstruction>>("suspendobstruction"),
    command<resume<Suspend::obstruction>>("resumeobstruction"),
    command<suspend<Suspend::hero_walls>>("suspendherowalls"),
    command<resume<Suspend::hero_walls>>("resumeherowalls"),
    command<suspend<Suspend::npc_walls>>("suspendnpcwalls"),
    command<resume<Suspend::npc_walls>>("resumenpcwalls"),
    command<suspend<Suspend::caterpillar>>("suspendcaterpillar"),
    command<resumecaterpillar>("resumecaterpillar"),
    command<suspend<Suspend::random_enemies>>("suspendrandomenemies"),
    command<resumerandomenemies>("resumerandomenemies"),
    command<suspend<Suspend::box_advance>>("suspendboxadvance"),
    command<resume<Suspend::box_advance>>("resumeboxadvance"),
    command<suspend<Suspend::overlay>>("suspendoverlay"),
    command<resume<Suspend::overlay>>("resumeoverlay"),
    command<suspend<Suspend::ambient_music>>("suspendmapmusic"),
    command<resume<Suspend::ambient_music>>("resumemapmusic"),

    // Older scripts spell these differently.
    command<suspend<Suspend::caterpillar>>("suspendcatapillar"),
    command<resumecaterpillar>("resumecatapillar"),
    command<suspend<Suspend::random_enemies>>("suspendrandomenemys"),
    command<resumerandomenemies>("resumerandomenemys"),
};

} // namespace

CommandFamily suspension_commands() {
    return commands;
}
