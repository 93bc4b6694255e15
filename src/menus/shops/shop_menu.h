// A shop's first menu, from which its other screens are reached.
#pragma once

// Counts fade_in_pending down as the main loop does, and may set it.
void run_shop_menu(int shop);
