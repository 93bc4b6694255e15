// The cursor with which the hero in the menu chooses the targets of its attack.
#pragma once

struct BattleContext;

// One frame of keys. It ends with the attack queued, or with the hero back in its command menu.
void hero_pick_targets(BattleContext& battle);

// Takes a combatant that has died out of the choice under way.
void drop_from_targeting(BattleContext& battle, int slot);
