// The file browser's screen.
#pragma once

#include "menus/tools/browser_list.h"

// The entries shown, minus one.
int browse_rows(BrowseMode mode);

// On the drawing page.
void browse_draw(const BrowseList& list, const browse_state& state);

// The rest draw over the info box of the page on view, while the browser is busy.
void browse_show_reading(const browse_state& state);
void browse_start_progress(browse_state& state);
void browse_progress(browse_state& state, int last_entry);
