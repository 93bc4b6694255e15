// A debug screen that moves the party anywhere.
#pragma once

// True when current_map has changed; the caller then enters it.
bool debug_teleport_tool();
