// A hero or an enemy for the length of one battle.
#pragma once

#include "battle/battle_sprite.h"
#include "battle/slots.h"
#include "battle/vitals.h"
#include "gamedata/enemies.h"
#include "graphics/dissolve.h"

#include <optional>
#include <string>

constexpr int full_ready_meter = 1000;

// The number or word that rises over a combatant.
struct HarmText {
    std::string text{};
    std::optional<int> color{}; // in the master palette; without one, the interface's text colour
    SpritePoint start{};
    int frames_left = 0;
};

// Who has done what to whom, for the target classes that ask.
struct TargetMemory {
    int last_attacker = nobody;
    int last_healer = nobody;
    SlotSet attackers{};
    SlotSet healers{};
    SlotSet aimed_at{}; // by the latest attack
    SlotSet stored{};
    bool stored_may_be_dead = false;
};

struct DeathFade {
    Dissolve type = Dissolve::random_pixels;
    int length = 0;
};

struct Combatant {
    std::string name{};
    bool holds_hero = false; // alive or not
    BattleSprite sprite{};
    SpritePoint cursor_offset{};
    Vitals vitals{};

    // A copy, which stealing and spawning use up. A hero's has no flags, attacks or counters.
    EnemyDef enemy{};

    int ready_meter = 0;
    bool ready = false;
    int poison_counter = 0;
    int regeneration_counter = 0;

    TargetMemory memory{};
    bool last_attack_hit = false;
    HarmText harm{};

    // For a hero 1 while it is down; for an enemy the frames until it is gone.
    int dying = 0;
    bool fleeing = false;
    DeathFade fade{};

    int hp() const { return vitals.cur[Stat::hp]; }
    int speed() const { return vitals.cur[Stat::speed]; }
    bool alive() const { return vitals.alive(); }
    bool stunned() const { return vitals.has_status(status_register::stun); }

    // Not so a combatant that has jumped out of sight.
    bool on_the_field() const { return alive() && sprite.visible; }

    void spend_turn() {
        ready_meter = 0;
        ready = false;
    }
};

using Combatants = std::array<Combatant, combatant_count>;
