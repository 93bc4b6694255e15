// What closing a text box does to the game.
#pragma once

struct TextBox;

// In order: the choice's tag, music and sound, money, a battle, an item, a shop or inn, heroes, a door.
// Even a lost battle does not stop the later ones.
void run_textbox_effects(const TextBox& box, int choice, int saved_song);

void textbox_hero_actions(const TextBox& box);
