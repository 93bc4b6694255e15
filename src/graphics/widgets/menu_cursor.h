// Where the cursor of a list or menu stands, and which rows are shown.
#pragma once

struct MenuCursorState {
    bool active = false; // This is the menu that takes the keys.
    int pt = 0;          // the selected index, or -1 for none
    int top = 0;         // the first index shown
    int first = 0;
    int last = 0;
    int size = 0; // the rows shown, minus one
    bool needs_refresh = false;
    int blink = 0; // 0 or 1
};
