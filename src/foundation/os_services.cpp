/*
 * Wraps the POSIX and Linux calls for the environment, folders, signals, memory, child processes
 * and shared libraries. Failures come back as an empty or substitute string, false or null, in
 * some cases with a log line. start_process() creates a Process, and process_running() polls it,
 * reaps it and keeps its exit code. terminate_process() and close_process_handle() go through that
 * same poll, so the reaping is done in one place.
 */
#include "foundation/os_services.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/paths.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int termination_wait_ms = 500;
constexpr int termination_poll_ms = 5;

// The exit code reported for a process that a signal ended.
constexpr int killed_exit_code = 1;

// Set by the signal handler and read through termination_requested(). Nothing here clears it
// again.
std::atomic<bool> termination_signalled = false;

// A variable that is set but empty counts as unset, so the other one is tried.
std::string first_set_variable(const char* preferred, const char* other) {
    const std::string value = environment_value(preferred);
    return value.empty() ? environment_value(other) : value;
}

} // namespace

std::string errno_text() {
    // Call this right after the failure, since a later library call may change errno.
    return std::strerror(errno);
}

std::string last_win_error_text() {
    return errno_text();
}

std::string environment_value(const char* name) {
    const char* value = std::getenv(name);
    // getenv() gives null for an unset variable, from which a std::string can't be built.
    return value ? value : "";
}

void set_environment_value(const char* name, const char* value) {
    setenv(name, value, 1);
}

std::string current_folder() {
    std::array<char, PATH_MAX> path;
    return getcwd(path.data(), path.size()) ? path.data() : "";
}

bool change_folder(std::string_view folder) {
    return chdir(resolve_path(folder).c_str()) == 0;
}

std::string program_folder() {
    std::array<char, PATH_MAX> path;
    // readlink() adds no NUL, so the length has to go along with the buffer.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0)
        return "/";
    // An empty name would send the callers to the current folder.
    const std::string folder = path_without_filename({path.data(), static_cast<std::size_t>(length)});
    return folder.empty() ? "/" : folder;
}

std::string home_folder() {
    return first_set_variable("USERPROFILE", "HOME");
}

std::string application_data_folder() {
    const std::string folder = first_set_variable("APPDATA", "XDG_DATA_HOME");
    return folder.empty() ? path_join(environment_value("HOME"), ".local/share") : folder;
}

std::vector<std::string> list_logical_drives() {
    return {"/"};
}

std::string drive_volume_label(std::string_view root) {
    return drive_has_media(root) ? "" : "<not ready>";
}

bool drive_has_media(std::string_view root) {
    return folder_exists(root);
}

bool drive_is_removable(std::string_view /*root*/) {
    return false;
}

void clear_readonly_attr(std::string_view file) {
    const std::string path = resolve_path(file);
    // chmod() replaces the whole mode, so the present one is read first and only the owner's write
    // bit is added: 0444 becomes 0644.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        debug("GetFileAttributes({}) failed: {}", file, last_win_error_text());
    else if (chmod(path.c_str(), status.st_mode | S_IWUSR) != 0)
        debug("SetFileAttributes({}) failed: {}", file, last_win_error_text());
}

void catch_termination_signals() {
    // The handler does no more than set the flag, as little else is allowed inside one. The
    // program has to poll termination_requested() to act on it.
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        std::signal(number, [](int) { termination_signalled = true; });
}

bool termination_requested() {
    return termination_signalled;
}

void prefer_large_pages(void* memory, std::size_t size) {
    constexpr std::size_t large_page = 2 << 20;
    // std::align moves `memory` up to a 2 MiB boundary and shrinks `size` to match: 5 MiB starting
    // 1 MiB past a boundary become 4 MiB. It gives null when no whole large page fits. The call is
    // only a hint, so its result is ignored.
    if (std::align(large_page, large_page, memory, size))
        madvise(memory, size, MADV_HUGEPAGE);
}

std::unique_ptr<Process> start_process(std::string_view program, std::span<const std::string> arguments) {
    std::vector<std::string> words{resolve_path(program)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // argv points into these strings, so `words` must not change from here until the process has
    // been started.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t id = 0;
    // posix_spawn() returns its error instead of setting errno. It takes the path as given and
    // uses no shell, so the arguments arrive unsplit; command_line serves only the log.
    if (const int error = posix_spawn(&id, argv[0], nullptr, nullptr, argv.data(), environ); error != 0) {
        std::string command_line;
        for (const std::string& argument : arguments)
            command_line += (command_line.empty() ? "" : " ") + argument;
        debug("CreateProcess({}, {}) failed: {}", program, command_line, std::strerror(error));
        return nullptr;
    }
    return std::make_unique<Process>(Process{.id = id});
}

bool process_running(Process* process, int* exit_code) {
    if (!process)
        return false;
    // waitpid() reports the end of a child once only, so the result is kept for later calls.
    if (!process->ended) {
        int status = 0;
        // WNOHANG makes this a poll: 0 means still running, the child's id means it has ended and
        // is now reaped, and -1 is an error.
        const pid_t answer = waitpid(process->id, &status, WNOHANG);
        if (answer == 0)
            return true;
        if (answer < 0) {
            debug("process_running failed: {}", last_win_error_text());
            return false;
        }
        process->ended = true;
        process->exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : killed_exit_code;
    }
    // The caller's exit_code is written only once the process has ended; it is left alone for a
    // null, running or failed query.
    if (exit_code)
        *exit_code = process->exit_code;
    return false;
}

void terminate_process(Process* process) {
    // The id of a process that has ended may already be someone else's.
    if (!process_running(process))
        return;
    if (kill(process->id, SIGKILL) != 0)
        debug("TerminateProcess failed: {}", last_win_error_text());
    // Real time, not the program's clock: the other process knows no other.
    for (int waited = 0; waited < termination_wait_ms; waited += termination_poll_ms) {
        // Each poll also reaps the process once it is gone. At 5 ms a step, the wait gives up
        // after 100 polls.
        if (!process_running(process))
            return;
        usleep(termination_poll_ms * 1000);
    }
    debug("couldn't wait for process to quit: {} ", ETIMEDOUT);
}

void close_process_handle(std::unique_ptr<Process>& process) {
    process_running(process.get()); // Reaps it if it has ended.
    process.reset();
}

void LibraryCloser::operator()(void* library) const {
    // Pointers obtained through shared_library_symbol() must not be used after this.
    dlclose(library);
}

SharedLibrary load_shared_library(std::string_view path) {
    // A bare name would send the loader searching other folders.
    return SharedLibrary(dlopen(resolve_path(path_make_absolute(path)).c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* shared_library_symbol(const SharedLibrary& library, const char* name) {
    // Null can mean either that no library was loaded or that it lacks the symbol.
    return library ? dlsym(library.get(), name) : nullptr;
}
