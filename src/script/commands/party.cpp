// Commands for who is in the party and where, and for how the heroes look. A `hero` is a definition number.

#include "gamedata/heroes.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "world/walker_drawing.h"

namespace {

// Has to be negative, because 0 is both a hero and a slot.
constexpr int nobody = -1;

// Who is where.

// To find_hero_slot() a number below 1 would mean an empty slot, or anybody.
bool can_be_hero(int hero) {
    // The upper limit also keeps the hero + 1 of the callers far from overflowing.
    return in_range_int(hero, 0, int16_max);
}

// Party slots hold the hero's number plus 1, with 0 for an empty slot, so hero 0 is searched for
// as 1. If the hero is there more than once, this finds the first.
int findhero(int hero) {
    return can_be_hero(hero) ? find_hero_slot(hero + 1) : nobody;
}

// Searches from the last slot down to 0. As the reserve comes after the active slots, a copy of
// the hero in reserve is found before an active one.
int last_slot_of_hero(int hero) {
    return can_be_hero(hero) ? find_hero_slot(hero + 1, last_party_slot, 0, -1) : nobody;
}

// The slot's range is tested first, since slot_has_hero() and the array need a real slot.
int herobyslot(int slot) {
    return valid_party_slot(slot) && slot_has_hero(slot) ? party_slots[slot] - 1 : nobody;
}

// With nobody active the rank lookup gives -1, which is raised to 0, so scripts then get hero 0.
int leading_hero() {
    return max_int(active_hero_by_rank(0), 0);
}

int roominactiveparty() {
    return active_party_size - count_active_heroes();
}

// Joining, leaving and moving.

void note_hero_left() {
    // The gap is filled before the walkabouts are reloaded, so that the pictures match the final
    // line-up.
    fill_empty_active_party();
    reload_party_walkabouts();
}

// A hero that the game lacks yields 0, which is also a slot.
int addhero(int hero) {
    if (!valid_record(hero, gen_word::last_hero))
        return 0;
    const int slot = first_free_party_slot();
    // With a full party nobody is added, and the script gets -1 as the slot.
    if (slot != nobody)
        add_hero_to_slot(hero + 1, slot);
    reload_party_walkabouts();
    return slot;
}

void deletehero(int hero) {
    constexpr int last_deletable_hero = 59;
    // The last remaining hero can't be deleted, so the party never becomes empty this way.
    if (count_party_members(last_party_slot) <= 1)
        return;
    // The number is clamped, not rejected: 75 is taken as 59 and -3 as 0. Only the first copy of
    // the hero goes.
    if (const int slot = findhero(clamp_int(hero, 0, last_deletable_hero)); slot != nobody)
        party_slots[slot] = 0;
    note_hero_left();
}

void swapouthero(int hero) {
    const int from = findhero(hero);
    const int to = last_free_reserve_slot();
    // Both slots must be known before anything moves. As one of them is empty, the swap amounts to
    // a move.
    if (from == nobody || to == nobody)
        return;
    swap_party_slots(from, to);
    note_hero_left();
}

void swapinhero(int hero) {
    // Taking the last copy means that a hero who is both active and in reserve is brought in from
    // the reserve.
    const int from = last_slot_of_hero(hero);
    const int to = first_free_active_slot();
    if (from != nobody && to != nobody)
        swap_party_slots(from, to);
}

void swapbyposition(int a, int b) {
    // Positions outside the party are taken to the nearest slot, so the command is not refused for
    // them.
    swap_party_slots(nearest_party_slot(a), nearest_party_slot(b));
}

// The lock belongs to the slot where the hero is found, not to the hero's number, and only the
// first copy is affected.
template <bool locked>
void set_hero_lock(int hero) {
    if (const int slot = findhero(hero); slot != nobody)
        hero_lock_bits[slot] = locked;
}

// Pictures and palettes.

constexpr int in_battle_look = 0;
constexpr int walkabout_look = 1;

// Anything below 1 means battle and anything else walkabout, so -2 and 5 are accepted as well.
// setheropicture() picks its limit by the same test; the two must agree or a picture would be held
// to the wrong range.
SpriteChoice& hero_look(int slot, int look) {
    return look < walkabout_look ? hero_states[slot].in_battle : hero_states[slot].walkabout;
}

// Reserve heroes are not drawn on the map, so a change to them needs no reload.
void note_look_changed(int slot) {
    if (slot < active_party_size)
        reload_party_walkabouts();
}

// Reading falls back on the nearest slot, whereas the setters ignore a slot outside the party.
int getheropicture(int slot, int look) {
    return hero_look(nearest_party_slot(slot), look).picture;
}

int getheropalette(int slot, int look) {
    return hero_look(nearest_party_slot(slot), look).palette;
}

void setheropicture(int slot, int picture, int look) {
    if (!valid_party_slot(slot))
        return;
    const int last =
        gen[look < walkabout_look ? gen_word::last_hero_picture : gen_word::last_walkabout_picture];
    hero_look(slot, look).picture = clamp_int(picture, 0, last);
    note_look_changed(slot);
}

void setheropalette(int slot, int palette, int look) {
    if (!valid_party_slot(slot))
        return;
    // The lower limit is default_palette, so a script can still ask for the default by its number.
    hero_look(slot, look).palette = clamp_int(palette, default_palette, int16_max);
    note_look_changed(slot);
}

// The member pointer selects picture or palette, and the other one keeps what scripts have set.
// Unlike the getters and setters, this reports a bad slot and takes no look but 0 or 1.
template <int SpriteChoice::*field>
void reset_hero_look(int slot, int look) {
    if (!check_party_slot_arg(slot) || !slot_has_hero(slot) ||
        !script_arg_check(look, in_battle_look, walkabout_look, "in or out of battle"))
        return;
    // Needs an occupied slot, as tested above: an empty one would ask for hero -1.
    const HeroDef definition = loadherodata(party_slots[slot] - 1);
    hero_look(slot, look).*field = (look == in_battle_look ? definition.battle : definition.walkabout).*field;
    note_look_changed(slot);
}

constexpr Command commands[] = {
    command<findhero>("findhero"),
    command<herobyslot>("herobyslot"),
    command<active_hero_by_rank>("herobyrank"),
    command<active_rank_of_hero>("rankincaterpillar"),
    command<leading_hero>("leader"),
    command<roominactiveparty>("roominactiveparty"),
    command<addhero>("addhero"),
    command<deletehero>("deletehero"),
    command<swapouthero>("swapouthero"),
    command<swapinhero>("swapinhero"),
    command<swapbyposition>("swapbyposition"),
    command<set_hero_lock<true>>("lockhero"),
    command<set_hero_lock<false>>("unlockhero"),
    command<getheropicture>("getheropicture"),
    command<getheropalette>("getheropalette"),
    command<setheropicture>("setheropicture"),
    command<setheropalette>("setheropalette"),
    command<reset_hero_look<&SpriteChoice::picture>>("resetheropicture"),
    command<reset_hero_look<&SpriteChoice::palette>>("resetheropalette"),
};

} // namespace

CommandFamily party_commands() {
    return commands;
}
