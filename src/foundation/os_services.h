// What the program needs of the operating system besides files.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The reason for the last failed system call.
std::string errno_text();
std::string last_win_error_text();

// "" for a variable that is not set.
std::string environment_value(const char* name);
void set_environment_value(const char* name, const char* value);

std::string current_folder();
bool change_folder(std::string_view folder);

// The folder of the running executable: always absolute, and without a trailing "/" unless it is the root.
std::string program_folder();

// USERPROFILE, else HOME.
std::string home_folder();

// APPDATA, else XDG_DATA_HOME, else ".local/share" in the home folder.
std::string application_data_folder();

// There is one drive, "/", and it has no label.
std::vector<std::string> list_logical_drives();
std::string drive_volume_label(std::string_view root);
bool drive_has_media(std::string_view root);
bool drive_is_removable(std::string_view root);

void clear_readonly_attr(std::string_view file);

// From now on SIGTERM, SIGINT and SIGHUP only raise a flag, so that the program can leave in good order.
void catch_termination_signals();
bool termination_requested();

// A hint that this fresh memory is about to be filled, which large pages make much quicker.
void prefer_large_pages(void* memory, std::size_t size);

struct Process {
    int id = 0;
    bool ended = false;
    int exit_code = 0;
};

// Starts a program directly, never through a shell. Null, with a log line, on failure.
std::unique_ptr<Process> start_process(std::string_view program, std::span<const std::string> arguments);

// Does not wait. Once the process has ended, its exit code is stored where asked.
bool process_running(Process* process, int* exit_code = nullptr);

void terminate_process(Process* process);
void close_process_handle(std::unique_ptr<Process>& process);

// A shared library, unloaded with its handle. Null when it cannot be loaded.
struct LibraryCloser {
    void operator()(void* library) const;
};
using SharedLibrary = std::unique_ptr<void, LibraryCloser>;

SharedLibrary load_shared_library(std::string_view path);
void* shared_library_symbol(const SharedLibrary& library, const char* name);
