#include "world/level_mp.h"

#include "world/party.h"

// Each level, counting from 0, adds one point. The points go round in ever longer passes: to counter 0, then
// to 0 and 1, and so on up to all eight, after which the passes start short again.
void compute_level_mp(int slot, int level) {
    constexpr int points_per_cycle = level_mp_count * (level_mp_count + 1) / 2;
    LevelMp& counters = level_mp[slot];
    counters.fill(0);
    if (level < 0)
        return;

    for (int counter = 0; counter < level_mp_count; ++counter)
        counters[counter] = level / points_per_cycle * (level_mp_count - counter);
    int points = level % points_per_cycle + 1;
    for (int pass_length = 1; points > 0; ++pass_length)
        for (int counter = 0; counter < pass_length && points > 0; ++counter, --points)
            ++counters[counter];
}
