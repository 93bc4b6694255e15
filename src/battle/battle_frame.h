// One frame of a battle, without the timer, the reading of keys and the showing of the page.
#pragma once

#include "battle/battle_loop.h"

#include <optional>

struct BattleContext;

// Acts on this frame's keys and draws on the drawing page. Gives the outcome once there is one.
std::optional<BattleOutcome> play_battle_frame(BattleContext& battle);
