// A hero's stats, level and resistances.
#pragma once

void run_status_screen(int slot);
