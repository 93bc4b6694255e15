// Paths as text; nothing here looks at the disk.
#pragma once

#include <string>
#include <string_view>

// folder + "/" + name with exactly one separator between them; an empty folder gives the name alone.
std::string path_join(std::string_view folder, std::string_view name);

std::string path_with_separator(std::string_view folder);

// Drops trailing "/" and "/." but keeps the root.
std::string path_without_separator(std::string_view path);

// The last component; one trailing "/" is ignored.
std::string path_filename(std::string_view path);

// Everything before the last "/"; "" when there is none.
std::string path_without_filename(std::string_view path);

// A dot that begins the last component starts no extension. The extension comes without its dot.
std::string path_without_extension(std::string_view path);
std::string path_extension(std::string_view path);

bool path_is_absolute(std::string_view path);
std::string path_make_absolute(std::string_view path);

// The folder, with a trailing "/", that lies `levels` above the path's end, counting "." and "..".
std::string path_collapse_dots(std::string_view path, int levels);

// Paths and masks are already in the form that this platform wants.
std::string path_as_platform(std::string_view path);
std::string file_mask_for_platform(std::string_view mask);

// False for a name from a game that could lead out of its folder: one with "/", "\" or NUL in it.
bool is_plain_file_name(std::string_view name);
