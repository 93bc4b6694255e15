/*
 * Moves the test process into a new folder and points its environment there, then offers helpers
 * for the files inside. The folder's path is kept in one static string from which scratch_path()
 * builds, so a ScratchFolder must be made before such paths are asked for. The log and folder
 * helpers build on file_content() and put_file(), which handle whole files as raw bytes.
 */
#include "support/scratch.h"

#include "foundation/debug_log.h"
#include "foundation/files.h"
#include "foundation/paths.h"

#include <fmt/core.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Not a global, because fuzz targets keep a ScratchFolder of static lifetime.
std::string& scratch_root() {
    // Made on first use, within the constructor of the first ScratchFolder, and so destroyed after
    // one of static lifetime has used it for the last time.
    static std::string root;
    return root;
}

void point_variable_at(const char* variable, std::string_view folder) {
    fs::create_directory(scratch_path(folder));
    setenv(variable, scratch_path(folder).c_str(), 1);
}

std::string log_file() {
    return log_folder + "g_debug.txt";
}

// Changes only the soft limit, which any process may raise again up to the hard one. RLIM_INFINITY
// therefore means as much as the hard limit allows.
void set_file_size_limit(rlim_t size) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(size, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

ScratchFolder::ScratchFolder() {
    // Asked only once, since the answer follows TEMP.
    static const fs::path parent = fs::canonical(fs::temp_directory_path());
    // mkdtemp() replaces the six X's in place with characters that make the name unique.
    std::string name = parent / "veldtarn-test-XXXXXX";
    if (!mkdtemp(name.data()))
        std::abort();
    // Has to come before the variables are set, as their folders are found through scratch_path().
    scratch_root() = name;
    fs::current_path(name);
    point_variable_at("HOME", "home");
    point_variable_at("APPDATA", "appdata");
    point_variable_at("TEMP", "temp");
    // Whatever the umask, as the program uses no TEMP that other users may write to.
    fs::permissions(scratch_path("temp"), fs::perms::owner_all);
    unsetenv("USERPROFILE");
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all() does not throw on a failed removal, which would end the
    // process from within a destructor.
    std::error_code ignored;
    fs::remove_all(scratch_root(), ignored);
}

std::string scratch_path(std::string_view name) {
    return name.empty() ? scratch_root() : scratch_root() + '/' + std::string(name);
}

void put_file(const std::string& path, std::string_view content) {
    // absolute() gives a bare file name a parent, the current folder.
    fs::create_directories(fs::absolute(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string file_content(const std::string& path) {
    std::ostringstream content;
    // A missing or empty file only sets the stream's fail bit, and str() then gives "".
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

std::string bytes(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

// Only the low 16 bits of each value are kept: 0x12345 gives 0x45, 0x23.
std::string word_bytes(std::initializer_list<int> values) {
    std::string result;
    for (const int value : values)
        result += bytes({value & 0xFF, value >> 8 & 0xFF});
    return result;
}

void take_every_probe_name(const std::string& folder) {
    constexpr int probe_names = 100'000;
    fs::create_directories(folder);
    // Without O_EXCL a file that is there already is merely opened, and keeps its content.
    for (int number = 0; number < probe_names; ++number)
        close(open(fmt::format("{}/__testwrite_{}.tmp", folder, number).c_str(),
                   O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
}

std::string logged() {
    return file_content(log_file());
}

std::string take_log() {
    std::string log = logged();
    fs::remove(log_file());
    return log;
}

FileSizeLimit::FileSizeLimit(std::size_t limit) {
    // By default this signal ends a process that writes past the limit. When it is ignored, the
    // write fails with an error instead. It stays ignored after the object is gone.
    std::signal(SIGXFSZ, SIG_IGN);
    set_file_size_limit(limit);
}

FileSizeLimit::~FileSizeLimit() {
    set_file_size_limit(RLIM_INFINITY);
}

FolderContent folder_content(const std::string& folder) {
    FolderContent files;
    for (const std::string& name : find_files(folder, "*.*", Listing::files, true))
        files[name] = file_content(path_join(folder, name));
    for (const std::string& name : find_files(folder, "*.*", Listing::folders, true))
        files[name + "/"] = "";
    return files;
}

void put_folder_content(const std::string& folder, const FolderContent& files) {
    // The loop walks a listing made beforehand, so that deleting does not disturb it. Files that
    // stay are written anew below, changed or not.
    for (const auto& [name, content] : folder_content(folder))
        if (!files.contains(name))
            delete_file_checked(path_join(folder, name));
    for (const auto& [name, content] : files)
        put_file(path_join(folder, name), content);
}
