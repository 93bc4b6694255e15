/*
 * These are the small operations on battle state that other battle code shares: finding a sprite
 * by slot number, loading attacks on first use, taking away a menu or a turn, and starting
 * captions and harm texts.
 */
#include "battle/battle_context.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"

#include <utility>

namespace {

// The deduced type lets one body serve both overloads: a const battle gives a const sprite.
auto& sprite_in(auto& battle, int slot) {
    if (is_weapon_slot(slot))
        return battle.weapon;
    return is_effect_slot(slot) ? battle.effects[slot - first_effect_slot] : battle.combatants[slot].sprite;
}

} // namespace

BattleSprite& BattleContext::sprite(int slot) {
    return sprite_in(*this, slot);
}

const BattleSprite& BattleContext::sprite(int slot) const {
    return sprite_in(*this, slot);
}

const AttackDef* battle_attack(BattleContext& battle, int attack_plus_one) {
    if (attack_plus_one <= 0)
        return nullptr;
    // A stored 5 means attack 4. Entries of a std::map do not move when others are added, so the
    // pointers handed out stay valid while the battle lives.
    const auto [entry, is_new] = battle.attacks.try_emplace(attack_plus_one - 1);
    if (is_new)
        entry->second = loadattackdata(entry->first);
    return &entry->second;
}

void close_hero_menu(BattleContext& battle) {
    battle.menu.hero = nobody;
    battle.menu.mode = MenuMode::commands;
    battle.targeting = {};
}

void withdraw_turn(BattleContext& battle, int slot) {
    battle.combatants[slot].ready = false;
    if (slot == battle.menu.hero)
        close_hero_menu(battle);
    if (slot == battle.enemy_to_act)
        battle.enemy_to_act = nobody;
}

void set_battle_caption(BattleContext& battle, std::string text, int frames, int delay) {
    // The delay is part of the total: 30 frames after a delay of 10 are stored as 40.
    battle.caption = {.text = std::move(text), .frames_left = frames + delay, .delay = delay};
}

void show_harm_text(Combatant& combatant, std::string text) {
    const BattleSprite& sprite = combatant.sprite;
    combatant.harm.text = std::move(text);
    combatant.harm.start = {round_to_int(sprite.x + sprite.w / 2.0), round_to_int(sprite.y + sprite.h / 2.0)};
    combatant.harm.frames_left = gen[gen_word::harm_text_frames];
}

std::string damage_text(std::int64_t damage) {
    return damage < 0 ? "+" + std::to_string(-damage) : std::to_string(damage);
}
