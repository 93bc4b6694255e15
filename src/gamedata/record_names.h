// The names that the author gave to things. A record that cannot be read has the empty name.
#pragma once

#include <string>
#include <string_view>

std::string attack_name(int attack);
std::string enemy_name(int enemy);
std::string hero_name(int hero);
std::string item_name(int item);
std::string item_info(int item);
std::string map_name(int map);
std::string shop_name(int shop);
std::string sfx_name(int sound);

enum class SongNumber { hidden, shown };

// "-none-" for song -1.
std::string song_name(int song, SongNumber number = SongNumber::hidden);
constexpr int song_name_length = 30;

// The game's title.
std::string load_browse_text(std::string_view fallback);

// Ids from 16384 up are triggers, which the lookup table names. "[none]" for 0, "[id n]" without a name.
std::string script_name(int id, int trigger_table = 1);

struct MapOffset {
    int x = 0;
    int y = 0;
};

// How far, in tiles, the author has moved the map's content. Positions in saved games are relative to it.
MapOffset load_map_xy_words(int map);
