// Who stands on each map, by their letter in its plan.
#pragma once

#include "sample_game/story/scenes.h"

namespace sample {

using People = std::vector<std::pair<char, NPCType>>;

People village_people(GameDef& game, const LampScripts& lamp);
People store_people(GameDef& game);
People inn_people(GameDef& game);
People tarn_people(GameDef& game);
People cave_people(GameDef& game, const LampScripts& lamp, int last_scene);

} // namespace sample
