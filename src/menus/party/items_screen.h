// Sorting, using and discarding the party's items.
#pragma once

// Returns the text box that a used item asks for, which the caller shows; 0 for none.
int run_items_menu();
