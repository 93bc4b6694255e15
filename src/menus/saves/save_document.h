// The save document: the whole state of a game as a RELOAD tree.
#pragma once

#include "foundation/reload/document.h"
#include "menus/saves/save_summary.h"

#include <string_view>

constexpr std::string_view save_root_name = "rsav";

void save_rsav_root(Reload::Node* root);

// Overwrites what the document holds and no more. An entry with an impossible index is reported and skipped;
// the values themselves are taken as they are, for repair_loaded_game() to check.
void load_rsav_root(Reload::Node* root);

// Replaces the nodes of global_vars[first..last]. A global that is 0 has none.
void save_globals_node(Reload::Node* root, int first, int last);
void load_globals_node(Reload::Node* root, int first, int last);

// A document that scripts have only exported globals into has no version.
bool has_save_version(Reload::Node* root);
bool holds_only_globals(Reload::Node* root);

bool is_from_newer_player(Reload::Node* root);

SaveSummary summarize_rsav_root(Reload::Node* root);
