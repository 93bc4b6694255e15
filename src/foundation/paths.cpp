/*
 * Handles paths purely as text, splitting them at "/" and at the last dot. The helpers below find
 * the last component and its extension dot, and the public functions cut or join around those
 * positions. Only making a path absolute asks the system for anything, namely the current folder.
 */
#include "foundation/paths.h"

#include "foundation/os_services.h"

namespace {

constexpr auto not_found = std::string_view::npos;

// Relies on not_found + 1 being 0.
std::size_t last_component_start(std::string_view path) {
    return path.rfind('/') + 1;
}

// When there is no dot, npos passes the comparison and is itself not_found. "a.b/c" gives
// not_found too, as its dot lies before the last component.
std::size_t extension_dot(std::string_view path) {
    const auto dot = path.rfind('.');
    return dot > last_component_start(path) ? dot : not_found;
}

// A path of slashes alone becomes "", since npos + 1 is 0.
std::string_view without_trailing_slashes(std::string_view path) {
    return path.substr(0, path.find_last_not_of('/') + 1);
}

} // namespace

std::string path_join(std::string_view folder, std::string_view name) {
    return path_with_separator(folder).append(name);
}

std::string path_with_separator(std::string_view folder) {
    std::string result(folder);
    if (!result.empty() && !result.ends_with('/'))
        result += '/';
    return result;
}

std::string path_without_separator(std::string_view path) {
    // "/." goes in two steps: "a/." loses the dot, then the slash. The size test keeps "/" whole.
    while (path.size() > 1 && (path.ends_with('/') || path.ends_with("/.")))
        path.remove_suffix(1);
    return std::string(path);
}

std::string path_filename(std::string_view path) {
    if (path.ends_with('/'))
        path.remove_suffix(1);
    return std::string(path.substr(last_component_start(path)));
}

std::string path_without_filename(std::string_view path) {
    const auto separator = path.rfind('/');
    return std::string(separator == not_found ? "" : path.substr(0, separator));
}

std::string path_without_extension(std::string_view path) {
    return std::string(path.substr(0, extension_dot(path)));
}

std::string path_extension(std::string_view path) {
    const auto dot = extension_dot(path);
    return std::string(dot == not_found ? "" : path.substr(dot + 1));
}

bool path_is_absolute(std::string_view path) {
    return path.starts_with('/');
}

std::string path_make_absolute(std::string_view path) {
    return path_is_absolute(path) ? std::string(path) : path_join(current_folder(), path);
}

// Walks back one component at a time. Each ".." adds a level, because it cancels the component
// before it: "/a/b/../c" with 2 levels passes c (1), ".." (2), b (1) and a (0), which leaves "/".
std::string path_collapse_dots(std::string_view path, int levels) {
    std::string_view folder = path;
    while (levels > 0) {
        folder = without_trailing_slashes(folder);
        const auto start = last_component_start(folder);
        // The components ran out before the levels did, so the path itself comes back, without
        // trailing slashes.
        if (start == 0)
            return std::string(without_trailing_slashes(path));
        const std::string_view component = folder.substr(start);
        if (component == "..")
            ++levels;
        else if (component != ".")
            --levels;
        folder = folder.substr(0, start);
    }
    return path_with_separator(folder);
}

std::string path_as_platform(std::string_view path) {
    return std::string(path);
}

std::string file_mask_for_platform(std::string_view mask) {
    return std::string(mask);
}

bool is_plain_file_name(std::string_view name) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL in the set; a plain literal would end there.
    return name.find_first_of("/\\\0"sv) == not_found;
}
