// Chosen attacks wait here for their delay to pass and for the stage to be free.
#pragma once

struct AttackDef;
struct BattleContext;
struct QueuedAttack;

// The entry's delay is taken from its attack.
void add_to_attack_queue(BattleContext& battle, QueuedAttack entry);

// While it is not, time stands still.
bool stage_free_for_attack(const BattleContext& battle);

// Puts the first due attack, if there is one, on the stage.
void start_queued_attack(BattleContext& battle);

bool has_blocking_queued_attack(const BattleContext& battle, int attacker);

// What a hit does to the target's own plans.
void cancel_target_actions(BattleContext& battle, int target, const AttackDef& attack);

// The two things that a death does to the queue.
void drop_queued_attacks(BattleContext& battle, int attacker);
void retarget_queued_attacks(BattleContext& battle, int dead_slot);
