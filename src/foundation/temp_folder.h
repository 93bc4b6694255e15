// The folder in which one run keeps its working files.
#pragma once

#include <string>

// Chooses a name for this run's temporary folder, creates it for this user alone, and returns it with a
// trailing "/". Having nowhere to write is a fatal error.
std::string temp_folder_name();

// Creates a folder that only this user can enter; false when it fails or something has that name already.
bool make_private_folder(const std::string& folder);
