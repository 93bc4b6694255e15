// A debug overlay that lists tags and switches them.
#pragma once

// Takes the overlay's keys and draws it; called once a tick while it is on.
void draw_tag_debugger();
