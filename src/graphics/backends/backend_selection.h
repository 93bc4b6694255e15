// The known backends, the options that choose among them, and starting the first that works.
#pragma once

#include "foundation/command_line.h"
#include "foundation/os_services.h"

#include <string>
#include <string_view>
#include <vector>

struct GfxBackendEntry {
    std::string name;

    // Writes the backend's procedures into gfx_backend_procs. Null for a backend in an external library.
    bool (*fill_in)() = nullptr;

    bool needs_polling_thread = false;

    // Without its extension; empty for "gfx_" + name.
    std::string library_name;
    SharedLibrary library;
};

// The order in which backends are tried.
extern std::vector<GfxBackendEntry*> gfx_backend_order;

// The backend whose procedures fill the table, or null.
const GfxBackendEntry* current_gfx_backend();

extern std::string gfx_backend_name;        // "sdl"
extern std::string gfx_backend_description; // gfx_sdl "SDL 1.2.15 (0 joysticks)"

constexpr std::string_view music_backend_short_name = "sdl";

// "music_sdl", to which the audio layer appends its libraries' versions.
extern std::string music_backend_name;

// The first two option handlers, in this order: "gfx", "windowed" and "fullscreen"; then the options of
// the backend that the first has loaded.
int gfx_parse_option(std::string_view option, std::string_view value);
int gfx_backend_option(std::string_view option, std::string_view value);

// Loads a backend if none is loaded yet.
BackendHelp gfx_backend_help();

// Puts the entry at the front of the order, whether or not it was in it.
void gfx_prefer(GfxBackendEntry& entry);

// Makes the entry the current backend, without starting it.
bool gfx_load_backend(GfxBackendEntry& entry);

enum class BackendSearch { first_only, all };

// Loads a backend unless one is current. When all were searched in vain the program ends.
bool gfx_load_first(BackendSearch search);

// Returns only with a started backend.
void gfx_backend_init(void (*request_close)(), const char* icon);
