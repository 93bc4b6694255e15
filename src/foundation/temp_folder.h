// The folder in which one run keeps its working files.
#pragma once

#include <string>
#include <string_view>

// Chooses a name for this run's temporary folder, creates it for this user alone, and returns it with a
// trailing "/". Having nowhere to write is a fatal error.
std::string temp_folder_name();

// Creates a folder that only this user can enter; false, with errno set, when it fails or something has that
// name already.
bool make_private_folder(const std::string& folder);

// Deletes the files of this run's temporary folder, but not its sign, or those of one of its subfolders;
// folders stay. Either reaches the folder that temp_folder_name() made, whatever has taken its name since.
void delete_temp_files(std::string_view subfolder = {});

// Deletes this run's temporary folder and everything in it, in the same way, logs what cannot be deleted, and
// lets go of it.
void remove_temp_folder();

// Where the file system gives no locks, this file in the temporary folder names the run that uses it, and
// stays as long as the folder does.
inline constexpr std::string_view run_sign_file = "run.pid";
