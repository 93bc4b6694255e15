// How one attack leads to another, or is replaced by it.
#pragma once

struct AttackChain;
struct AttackDef;
struct BattleContext;
struct Vitals;

// Whether the chain's condition on tags, or on the attacker's stats, holds.
bool chain_condition_holds(const AttackChain& chain, const Vitals& attacker);

// Follows one of the attack's chains for the actor on the stage. When that happens, the stage holds the
// chained attack, or is empty because that has been queued.
bool follow_attack_chain(BattleContext& battle, const AttackChain& chain, const AttackDef& attack);

// Replaces the attack on the stage for as long as its instead chain asks. False when there is nothing to
// compose in this frame.
bool follow_instead_chains(BattleContext& battle);
