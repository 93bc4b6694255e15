// The parts of write_game(). They write into working_folder, and keep the record counts in gen.
#pragma once

#include "game_builder/game_def.h"

void write_definition_lumps(const GameDef& game);
void write_map_lumps(const GameDef& game);
void write_picture_lumps(const GameDef& game);
void write_audio_lumps(const GameDef& game);
void write_text_lumps(const GameDef& game);

// Calls save(thing, number) for each thing, or for one blank thing if there is none, since a lump cannot be
// without records. Returns the last number.
template <typename Thing>
int write_records(const std::vector<Thing>& things, auto save) {
    if (things.empty())
        save(Thing{}, 0);
    for (int number = 0; number < size_of(things); ++number)
        save(things[number], number);
    return max_int(size_of(things) - 1, 0);
}
