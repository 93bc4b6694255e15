// A picture of the whole map.
#pragma once

// The marker flashes at a position in map pixels.
void run_minimap(int x, int y);
