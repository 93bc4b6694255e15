// What the screens that show the active party have in common.
#pragma once

class ScreenLoop;

// Whether the number is that of an active slot with a hero in it.
bool is_active_hero(int slot);

// Left and Right move the slot to the neighbouring active hero, with the cursor sound. True when either was
// pressed, even if there is no other hero.
bool switch_hero_keys(int& slot);

enum class Pose { standing, marching };

// The walkabout sprite of the hero in an active slot, facing the player.
void draw_active_hero(int slot, int x, int y, Pose pose, const ScreenLoop& screen);
