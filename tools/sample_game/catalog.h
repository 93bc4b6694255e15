// The numbers by which the parts of the sample game refer to each other.
#pragma once

#include "game_builder/game_def.h"

namespace sample {

// clang-format off
namespace place { enum : int { village, store, inn, tarn, cave }; }
namespace hero { enum : int { wren, puddock }; }
namespace item { enum : int { pole, reed, hook, oilskin, shell, bun, tea, salts, button }; }
namespace element { enum : int { fire, water }; }
namespace enemy { enum : int { dripling, flitter, puffcap, cinderclaw, vesper }; }
namespace formation { enum : int { driplings, flitters, puffcaps, cinderclaw, vesper }; }
namespace shop { enum : int { store, inn, puddock }; }
namespace attack {
enum : int {
    strike, spark, mend, flare, snatch, splash, eat_bun, drink_tea, smell_salts,
    bump, nip, spores, pinch, wingbeat, swoop,
};
}

// Tags 0 and 1 are the player's own.
namespace tag { enum : int { flame_gone = 2, wren_is_eager, puddock_hired, boat_lent, boat_wanted }; }

// Pictures. A weapon's picture has the number of its item, and a hero's that of the hero.
namespace backdrop { enum : int { title, ending, cave, nest }; }
namespace walkabout {
enum : int {
    wren, puddock, gran, perch, odo, marta, pip, cat, duck, grub, vesper,
    boat, flame, waylamp, basket, hand_lamp, unseen,
};
}
namespace portrait { enum : int { wren, puddock, gran, perch, odo, marta, pip, vesper }; }
namespace small_enemy { enum : int { dripling, flitter, puffcap }; }
namespace medium_enemy { enum : int { cinderclaw }; }
namespace large_enemy { enum : int { vesper, vesper_flapping }; }
namespace effect { enum : int { slash, fire, water, sparkle, dust }; }

namespace song { enum : int { title, village, hearth, tarn, cave, battle, vesper, victory }; }
namespace sound {
enum : int { cursor, accept, cancel, coins, refusal, hit, fire, water, chime, wings, croak, vanish };
}
// clang-format on

// The tag condition that lets a text box's effect always happen.
constexpr int always = -1;

// The box style with a frame of brass.
constexpr int speech_style = 5;

// Puts a thing into a list under the given number.
template <typename Thing>
Thing& define(std::vector<Thing>& list, int number, std::type_identity_t<Thing> thing) {
    list.resize(max_int(size_of(list), number + 1));
    return list[number] = std::move(thing);
}

} // namespace sample
