// Writes the sample game to the given path.
#include "game_builder/game_writer.h"
#include "sample_game/sample_game.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_sample_game GAME.rpg\n", stderr);
        return 1;
    }
    write_game(sample_game(), argv[1]);
}
