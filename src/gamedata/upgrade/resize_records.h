// Lengthening the records of an old game to the size that this player writes.
#pragma once

#include "gamedata/record_sizes.h"
#include "gamedata/upgrade/lump_changes.h"

// Takes all the lumps of a kind at once, because they share one entry of the size table: either they and
// the entry change together, or nothing does. New words are 0, and records are never shortened.
void resize_records(const LumpList& lumps, RecordKind kind, int header_bytes = 0);
