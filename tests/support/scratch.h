// A private folder for a test to work in, and shorthands for the files inside it.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

// While it lives, a new empty folder is the current folder and takes the debug log. HOME, APPDATA and
// TEMP point to its subfolders "home", "appdata" and "temp". Every test runs inside one.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// The absolute path of a name inside the scratch folder.
std::string scratch_path(std::string_view name = "");

// These two go round the code under test. put_file() makes missing folders; a missing file reads as "".
void put_file(const std::string& path, std::string_view content);
std::string file_content(const std::string& path);

// Every name in a folder, hidden ones too, with the content of each file; a folder's name ends in "/".
using FolderContent = std::map<std::string, std::string>;
FolderContent folder_content(const std::string& folder);

// Makes the folder hold its files exactly: the others go.
void put_folder_content(const std::string& folder, const FolderContent& files);

// bytes({0xFD, 0x99}) is two bytes; word_bytes({1, -1}) is two little-endian 16-bit words.
std::string bytes(std::initializer_list<int> values);
std::string word_bytes(std::initializer_list<int> values);

// Makes an empty file of every name that a probe of folder_takes_new_files() may choose in the folder, as
// anyone who can write to a shared folder can.
void take_every_probe_name(const std::string& folder);

// The debug log as it stands, and the same but starting a fresh one.
std::string logged();
std::string take_log();

// While it lives, every write that would make a file longer than this fails as on a full disk, even for
// root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};
