// What the sprites do by themselves from frame to frame.
#pragma once

struct BattleContext;

// In pixels a frame.
constexpr int fleeing_enemy_step = 10;

// Poses, motions, the frames of effects, and the last moments of the dying.
void move_battle_sprites(BattleContext& battle);

bool any_sprite_moving(const BattleContext& battle);

// A hero that is low on HP kneels, until the battle is won.
void set_weak_pose(BattleContext& battle, int hero);
