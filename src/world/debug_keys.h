// The function keys by which an author inspects a running game.
#pragma once

extern bool walls_off;
extern bool tag_overlay_on;
extern bool npc_overlay_on;

void handle_debug_keys();
