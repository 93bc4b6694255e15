// The battlefield: its backdrop, the sprites on it and the harm texts over them.
#pragma once

struct BattleContext;

// A picture that the game lacks leaves the backdrop as it was.
void load_battle_backdrop(int picture);
void animate_backdrop(BattleContext& battle);

// On the drawing page. It also ages the harm texts by a frame.
void draw_battle_scene(BattleContext& battle);
