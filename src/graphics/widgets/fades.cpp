/*
 * Records the direction in faded_in, then starts the matching palette fade.
 */
#include "graphics/widgets/fades.h"

#include "graphics/screen_palette.h"

bool faded_in = false;

void screen_fadein() {
    faded_in = true;
    fade_to_masterpal(master_palette);
}

void screen_fadeout(int red, int green, int blue) {
    faded_in = false;
    fade_to_rgb(red, green, blue);
}
