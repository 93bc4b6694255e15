// Games in the kit's older formats, laid out byte by byte so that today's writers have no say in them.
#pragma once

#include "graphics/font.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

// Makes an empty folder "game" in the scratch folder the open game, with the short name "old".
void open_empty_game();

// `count` words that are 0 but for the given {word, value} pairs.
std::string sparse_words(int count, std::initializer_list<std::pair<int, int>> values = {});

std::string with_bsave_header(const std::string& data);

// Opens a game of two maps in format version 0 to 5. Each lump is as that version had it, and holds a few
// records of its old size.
void open_old_game(int version);

// Reads `gen` and the font as the player does at each opening, and then upgrades.
RawFont reopen_and_upgrade();

// The content of each of the open game's files, by name.
std::map<std::string, std::string> all_lumps();
