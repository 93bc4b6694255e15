// Changing a hero's equipment.
#pragma once

void run_equip_menu(int slot);
