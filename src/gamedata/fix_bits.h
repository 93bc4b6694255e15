// "fixbits.bin": one bit for each one-off correction that has been applied to this game.
// The bits are read once for each opening of a game (see note_game_opened()).
#pragma once

enum class FixBit {
    attack_ammunition,
    hero_hand_points,
    stun_cancels_action,
    default_enemy_fade,
    enemy_fades,
    pushable_npc_bug,
    last_item,
    blank_door_links,
    event_sounds,
    extended_npcs,
    hero_portraits,
    text_box_portraits,
    harm_text = 13,
    level_cap,
    hero_elementals,
    old_fail_rules,
    attack_fail_rules,
    enemy_elementals,
    item_elementals,
    element_count,
    damage_mp_bit,
};
constexpr int known_fix_bits = 22;

bool fixbit_read(FixBit bit);

// A failure to write is fatal.
void fixbit_write(FixBit bit, bool on);
