// The test that decides whether the game is lost.
#pragma once

// True when no active hero is left standing. A hero without any maximum HP cannot fall.
bool party_all_dead();
