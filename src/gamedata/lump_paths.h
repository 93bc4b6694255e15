// The game's short name, and the names of the lumps that each map has.
#pragma once

#include <string>
#include <string_view>

// Each value is the letter in the lump's name.
enum class MapLump : char {
    tiles = 't',
    pass = 'p',
    foes = 'e',
    npc_instances = 'l',
    npc_definitions = 'n',
    door_links = 'd',
    zones = 'z',
};

std::string map_lump_path(int map, MapLump lump);

// The prefix of the game's lump names, in lower case: the first line of the folder's "archinym.lmp", else
// the name of the game file.
std::string read_archinym(std::string_view folder, std::string_view game);
