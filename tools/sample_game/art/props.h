// The things that stand about on maps. Those that move take the moment of the animation.
#pragma once

#include "sample_game/art/painting.h"

namespace sample {

// Out of doors.
Artwork oak();
Artwork fir();
Artwork bush();
Artwork flowers(int petals, int moment);
Artwork reeds(int moment);
Artwork lily_pads();
Artwork fence();
Artwork jetty();
Artwork signpost();
Artwork barrel();
Artwork beacon();

// Five cells wide and four high, with the door in the middle. The emblem hangs beside the door.
enum class Emblem { none, bun, bed };
Artwork cottage(Ramp roof, Emblem emblem, int moment);

// On the map of the tarn.
Artwork hamlet();
Artwork mountain(int scale);
Artwork cave_mouth();

// In the cave.
Artwork crystals(Ramp ramp);
Artwork stalagmite();
Artwork glowcaps(int moment);
Artwork nest();
Artwork daylight();

// Indoors.
Artwork counter();
Artwork shelves();
Artwork window();
Artwork hearth(int moment);
Artwork bed();
Artwork table();
Artwork rug(Ramp ramp);

} // namespace sample
