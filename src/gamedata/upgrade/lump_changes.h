// How the upgrader writes. A write that fails ends the program; in a folder that is played in place, the
// upgrade's transaction then puts every lump back as it was before the upgrade began.
#pragma once

#include "gamedata/lump_paths.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using LumpList = std::vector<std::string>;

// One lump of every map.
LumpList map_lumps(MapLump lump);

// Runs a change to the lumps, which returns false when a write failed. The first lump names the failure.
void change_lumps(const LumpList& lumps, const std::function<bool()>& change);

// The same for a change that is made to records or maps 0..last in turn.
void change_records(const std::string& lump, int last, const std::function<bool(int)>& change);
bool for_each_record(int last, const std::function<bool(int)>& change);

// For the writers that replace a whole file in one step.
void require_written(bool written, std::string_view lump);

// The fatal error, which undoes the changes.
void abandon_upgrade(std::string_view reason);

bool save_general_data();
