// Looking at a hero's spells, and casting them outside battle.
#pragma once

void run_spells_menu(int slot);
