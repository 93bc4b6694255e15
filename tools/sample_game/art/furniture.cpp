// What stands in the store and the inn.
#include "sample_game/art/props.h"

namespace sample {

Artwork counter() {
    Artwork art = canvas(20, 20);
    // Rows up to 9 are the top, those from 11 the front. The front's joints come every 10 columns,
    // so counters side by side join without a break.
    fill(art, [](int x, int y) {
        if (y == 0 || y == 10 || y == 19)
            return wood[1];
        return y < 10 ? wood[y == 9 ? 7 : 6] : wood[x % 10 == 0 || y == 11 ? 2 : 3];
    });
    return art;
}

Artwork shelves() {
    constexpr std::array wares{red, teal, fire, violet, grass, cream};
    Artwork art = canvas(38, 34);
    model(art, box(1, 1, 36, 32), wood[4], 1);
    for (int row = 0; row < 3; ++row) {
        const double top = 3 + 10 * row;
        fill(art, box(3, top, 32, 8), wood[1]);
        for (int jar = 0; jar < 5; ++jar) {
            // The middle row is shifted by one column. Heights run from 4 to 6 and are measured up
            // from the shelf: jar 3 of row 1 is 5 high and starts at column 23.
            const double left = 4 + 6 * jar + row % 2;
            const double height = 4 + (jar + row) % 3;
            model(art, box(left, top + 8 - height, 4, height), wares[(jar + 2 * row) % size_of(wares)][5], 1);
            fill(art, box(left + 1, top + 7 - height, 2, 1), sand[6]);
        }
    }
    return outlined(art);
}

Artwork window() {
    Artwork art = canvas(20, 34);
    model(art, box(2, 1, 16, 17), wood[4], 1);
    // The bars are cut out of the pane, so the frame's wood shows through.
    fill(art, box(4, 3, 12, 13) - box(10, 0, 1, 34) - box(0, 9, 20, 1),
         [](int x, int y) { return dithered(dawn, y / 2.5, x, y); });
    return outlined(art, wood[1]);
}

Artwork hearth(int moment) {
    Artwork art = canvas(36, 38);
    // Every fourth row is mortar, and the upright joints move by 3 in alternate courses.
    fill(art, box(7, 0, 22, 14) | box(2, 14, 32, 23),
         [](int x, int y) { return y % 4 == 3 || (x + y / 4 % 2 * 3) % 7 == 0 ? red[1] : red[3]; });
    model(art, box(1, 12, 34, 3), wood[5], 1);
    fill(art, oval(18, 32, 11, 13) & box(0, 0, 36, 37), ink);
    for (int tongue = 0; tongue < 3; ++tongue) {
        const double x = 13 + 5 * tongue;
        // The heights 4, 5.5 and 7 pass from tongue to tongue, so the fire repeats after three
        // moments. The base stays at row 34.
        const double height = 4 + 1.5 * ((tongue + moment) % 3);
        fill(art, oval(x, 34 - height, 3, height), fire[3]);
        fill(art, oval(x, 34 - height / 2, 2, height / 2), fire[6]);
    }
    model(art, box(10, 34, 16, 2), wood[3], 1);
    return outlined(art);
}

Artwork bed() {
    Artwork art = canvas(20, 38);
    model(art, box(1, 1, 18, 36), wood[3], 1);
    model(art, box(2, 7, 16, 12), cream[5], 1);
    model(art, oval(10, 10, 6, 3), white, 1);
    // The 2 added to x lines the checks up with the blanket's edge at column 2.
    fill(art, box(2, 16, 16, 17),
         [](int x, int y) { return (x + 2) / 4 % 2 == y / 4 % 2 ? red[4] : red[6]; });
    return outlined(art);
}

Artwork table() {
    Artwork art = canvas(24, 20);
    model(art, box(10, 10, 4, 7) | box(7, 17, 10, 2), wood[2], 1);
    model(art, oval(12, 8, 11, 5.5), wood[6]);
    paste(art, typed("..w..... .www.w.. wwwww..w .wwW..wW"), 8, 4);
    return outlined(art);
}

Artwork rug(Ramp ramp) {
    Artwork art = canvas(60, 38);
    double inset = 0;
    for (const int color : {ramp[1], ramp[3], cream[5], ramp[3], ramp[2], fire[4], ramp[3]}) {
        fill(art, oval(30, 18, 28 - inset * 1.3, 16 - inset), color);
        // The inset must stay below 16, the upright radius it is taken from: the last of the seven
        // ovals is drawn at 11.6.
        inset += color == ramp[3] ? 3 : 1.4;
    }
    return art;
}

} // namespace sample
