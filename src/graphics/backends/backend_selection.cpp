/*
 * Keeps the backends in order of preference and fills the shared procedure table from one of them
 * at a time. An option can move a backend to the front and load it early, so that its own options
 * can be offered to it before it starts. gfx_backend_init() then walks the order from the front,
 * loading and starting each entry until one works. The table and current_backend change together:
 * whatever unloads a backend also puts the default procedures back.
 */
#include "graphics/backends/backend_selection.h"

#include "foundation/debug_log.h"
#include "foundation/program_end.h"
#include "graphics/backends/backend_table.h"
#include "graphics/backends/external_backend.h"
#include "graphics/backends/rtw_backend.h"
#include "graphics/backends/sdl_backend.h"
#include "graphics/hooks.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int info_size = 256;

// Has no fill_in, so it is looked for in the library "gfx_directx.so".
GfxBackendEntry directx_backend{.name = "directx"};
GfxBackendEntry sdl_backend{.name = "sdl", .fill_in = gfx_sdl_setprocptrs};
GfxBackendEntry rtw_backend{.name = "rtw", .fill_in = gfx_rtw_setprocptrs, .needs_polling_thread = true};

constexpr std::array<std::string_view, 4> unsupported_backends = {"alleg", "allegro", "sdlpp", "sdl++"};

GfxBackendEntry* current_backend = nullptr;

void unload_current_backend() {
    // The table is reset before the library is let go, so that no slot is left pointing into it.
    gfx_backend_procs = {};
    if (current_backend) {
        current_backend->library.reset();
        current_backend = nullptr;
    }
}

std::string library_file(const GfxBackendEntry& entry) {
    return (entry.library_name.empty() ? "gfx_" + entry.name : entry.library_name) + ".so";
}

[[noreturn]] void give_up(const std::string& message) {
    print_line(message);
    leave_program(EXIT_FAILURE);
}

// Once a backend is loaded this only reorders; the choice then takes effect in gfx_backend_init().
void choose_backend(std::string_view name) {
    if (std::ranges::count(unsupported_backends, name) > 0)
        give_up(fmt::format("gfx_{} support is not enabled in this build", name));
    const auto entry = std::ranges::find(gfx_backend_order, name, &GfxBackendEntry::name);
    if (entry == gfx_backend_order.end())
        give_up(fmt::format("\"{}\" is not a valid graphics backend", name));
    // This shifts the vector's elements, so `entry` must not be used afterwards. The backend
    // itself does not move.
    gfx_prefer(**entry);
    // A backend that was asked for by name is not replaced by the next in the order: if it fails
    // to load, the program ends.
    if (!gfx_load_first(BackendSearch::first_only))
        give_up(fmt::format("gfx_{} could not be loaded!", name));
}

// Needs a current backend. After a failure there is none, and the table holds its defaults again.
bool start_current_backend(void (*request_close)(), const char* icon) {
    debug_note("Initialising gfx_{}...", current_backend->name);

    // The extra byte ends the text even when the backend fills the buffer.
    std::array<char, info_size + 1> buffer{};
    const bool started = gfx_backend_procs.gfx_init(request_close, icon, buffer.data(), info_size) != 0;
    const std::string_view info = buffer.data();
    if (!started) {
        // The message lies in the local buffer, so it can still be logged once the backend is
        // gone.
        unload_current_backend();
        debug(info);
    } else if (!info.empty()) {
        gfx_backend_description += fmt::format(" \"{}\"", info);
        debug_note(gfx_backend_description);
    }
    return started;
}

} // namespace

std::vector<GfxBackendEntry*> gfx_backend_order = {&directx_backend, &sdl_backend, &rtw_backend};
std::string gfx_backend_name;
std::string gfx_backend_description;
std::string music_backend_name = "music_sdl";

const GfxBackendEntry* current_gfx_backend() {
    return current_backend;
}

// Returns the number of words used: 2 for "gfx" with its name, 1 for a window switch, and 0 to
// pass the option on.
int gfx_parse_option(std::string_view option, std::string_view value) {
    if (option == "gfx") {
        choose_backend(value);
        return 2;
    }
    // Even an option that is not handled here loads a backend, because gfx_backend_option() asks
    // the table next.
    gfx_load_first(BackendSearch::all);
    const bool windowed = option == "w" || option == "windowed";
    if (windowed || option == "f" || option == "fullscreen") {
        gfx_backend_procs.gfx_setwindowed(windowed);
        return 1;
    }
    return 0;
}

int gfx_backend_option(std::string_view option, std::string_view value) {
    return gfx_backend_procs.gfx_setoption(std::string(option).c_str(), std::string(value).c_str());
}

BackendHelp gfx_backend_help() {
    gfx_load_first(BackendSearch::all);
    const char* options = gfx_backend_procs.gfx_describe_options();
    return {.name = gfx_backend_name, .options = options ? options : ""};
}

void gfx_prefer(GfxBackendEntry& entry) {
    // Erasing first keeps the entry from standing in the order twice. Preferring rtw in directx,
    // sdl, rtw gives rtw, directx, sdl.
    std::erase(gfx_backend_order, &entry);
    gfx_backend_order.insert(gfx_backend_order.begin(), &entry);
}

bool gfx_load_backend(GfxBackendEntry& entry) {
    if (current_backend == &entry)
        return true;
    // The old backend goes first, since both kinds of loading write to the same table. If the new
    // one then fails, no backend is current.
    unload_current_backend();
    if (!(entry.fill_in ? entry.fill_in() : gfx_load_dll_v1(entry, library_file(entry))))
        return false;
    current_backend = &entry;
    gfx_backend_name = entry.name;
    gfx_backend_description = "gfx_" + entry.name;
    return true;
}

bool gfx_load_first(BackendSearch search) {
    if (current_backend)
        return true;
    for (GfxBackendEntry* entry : gfx_backend_order) {
        const bool loaded = gfx_load_backend(*entry);
        // With first_only the loop ends after one entry, whatever the result; with all it goes on
        // until one loads.
        if (loaded || search == BackendSearch::first_only)
            return loaded;
    }
    give_up("Could not load any graphic backend! (Who forgot to compile without at least gfx_rtw?)");
}

void gfx_backend_init(void (*request_close)(), const char* icon) {
    // A backend that an option has already loaded is kept if its turn comes first; otherwise
    // loading an earlier entry replaces it.
    for (GfxBackendEntry* entry : gfx_backend_order)
        if (gfx_load_backend(*entry) && start_current_backend(request_close, icon))
            return;
    give_up("No working graphic backend!");
}
