/*
 * Loads full-screen pictures into the backdrop page, chosen by number or from the general data.
 */
#include "world/backdrop.h"

#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "graphics/pages.h"
#include "graphics/planar_pictures.h"

void load_backdrop_page(int picture) {
    loadpage(game_lump(".mxs"), picture, *page_frame(backdrop_page));
}

void load_map_backdrop() {
    const int of_text_box = gen[gen_word::text_box_backdrop];
    // Both words hold the picture number plus one, so 0 means none and 5 loads picture 4.
    const int picture_plus_one = of_text_box != 0 ? of_text_box : gen[gen_word::script_backdrop];
    if (picture_plus_one != 0)
        load_backdrop_page(wrapping_sub(picture_plus_one, 1));
}
