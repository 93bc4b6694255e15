// Backends that live in a shared library beside the program.
#pragma once

#include <string_view>

struct GfxBackendEntry;

// Fills the procedure table from the library, which the entry then holds. `file` is a name without a folder.
bool gfx_load_dll_v1(GfxBackendEntry& entry, std::string_view file);
