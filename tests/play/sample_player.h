// The sample game, played by keys as a player would.
#pragma once

#include "support/play.h"

#include <string>
#include <string_view>

// Chance follows the virtual clock, so this seed gives the same battles and the same pictures in every run.
constexpr int sample_seed = 3;

// Written into the scratch folder.
std::string sample_game_file();

// How many of the item the party has, in all its stacks.
int carried(int item);

class SamplePlayer {
public:
    explicit SamplePlayer(const std::string& game_file) : game(game_file, {.seed = sample_seed}) {}

    Play game;

    // Presses on through text boxes until the text shows, in a box or on the screen that a box opened.
    void read_until(std::string_view text);

    // Reads every box of a talk or a scene, until none comes for a while; a question gets its first answer.
    void read_to_the_end();
};
