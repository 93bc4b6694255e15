// "The Borrowed Flame", the short game that comes with the player.
//
// A moth has carried off the flame of Reedmere's beacon. Wren, the lamplighter's apprentice, hires a frog,
// borrows a boat and goes to ask for it back.
//
//     art/     colours, and the painters of every picture
//     audio/   tunes and sound effects
//     story/   maps, people, scenes, and the numbers of battle
#pragma once

#include "sample_game/catalog.h"

GameDef sample_game();
