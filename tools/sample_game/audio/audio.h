// The game's music and sound effects.
#pragma once

#include "sample_game/catalog.h"

namespace sample {

void add_songs(GameDef& game);
void add_sounds(GameDef& game);

} // namespace sample
