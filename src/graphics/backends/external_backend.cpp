/*
 * Loads a backend from a shared library and binds the procedures it exports by name. Everything is
 * gathered in a local table, which replaces the shared one only after the library's version has
 * been accepted. Keyboard and mouse procedures that the library lacks are replaced by ones that
 * read what the polling thread has collected, and the entry records whether that thread is needed.
 */
#include "graphics/backends/external_backend.h"

#include "foundation/debug_log.h"
#include "foundation/paths.h"
#include "graphics/backends/backend_selection.h"
#include "graphics/backends/backend_table.h"
#include "graphics/input/polling_thread.h"

namespace {

// A slot whose procedure the library lacks stays as it is.
template <typename Procedure>
bool look_up(const SharedLibrary& library, const char* name, Procedure*& slot) {
    // The result tells whether the symbol was found. The cast takes the slot's own type, so
    // nothing checks that the library's procedure really has that signature.
    void* symbol = shared_library_symbol(library, name);
    if (symbol)
        slot = reinterpret_cast<Procedure*>(symbol);
    return symbol != nullptr;
}

void bind_window_procedures(const SharedLibrary& library, GfxBackendProcs& procs) {
    look_up(library, "gfx_init", procs.gfx_init);
    look_up(library, "gfx_close", procs.gfx_close);
    look_up(library, "gfx_showpage", procs.gfx_showpage);
    look_up(library, "gfx_setpal", procs.gfx_setpal);
    look_up(library, "gfx_screenshot", procs.gfx_screenshot);
    look_up(library, "gfx_setwindowed", procs.gfx_setwindowed);
    look_up(library, "gfx_windowtitle", procs.gfx_windowtitle);
    look_up(library, "gfx_getwindowstate", procs.gfx_getwindowstate);
    look_up(library, "gfx_setoption", procs.gfx_setoption);
    look_up(library, "gfx_describe_options", procs.gfx_describe_options);
}

// Returns whether the library leaves it to the polling thread to catch presses between ticks.
bool bind_input_procedures(const SharedLibrary& library, GfxBackendProcs& procs) {
    look_up(library, "io_init", procs.io_init);
    look_up(library, "io_pollkeyevents", procs.io_pollkeyevents);
    look_up(library, "io_waitprocessing", procs.io_waitprocessing);
    look_up(library, "io_updatekeys", procs.io_updatekeys);
    look_up(library, "io_getmouse", procs.io_getmouse);
    look_up(library, "io_setmouse", procs.io_setmouse);
    look_up(library, "io_setmousevisibility", procs.io_setmousevisibility);
    look_up(library, "io_mouserect", procs.io_mouserect);
    look_up(library, "io_readjoysane", procs.io_readjoysane);

    // These stand in first, so that a failed look-up below leaves them in place instead of the
    // table's empty defaults.
    procs.io_keybits = keybits_fromthread;
    procs.io_mousebits = mousebits_fromthread;
    const bool remembers_keys = look_up(library, "io_keybits", procs.io_keybits);
    const bool remembers_clicks = look_up(library, "io_mousebits", procs.io_mousebits);
    return !remembers_keys || !remembers_clicks;
}

} // namespace

bool gfx_load_dll_v1(GfxBackendEntry& entry, std::string_view file) {
    if (entry.library)
        return true;
    // Never from the current folder, where a downloaded game could have put a library of that name.
    SharedLibrary library = load_shared_library(path_join(program_folder(), file));
    if (!library)
        return false;
    GfxBackendProcs procs;
    // A library without gfx_getversion() counts as version 0 and is refused, although the default
    // slot would have answered 1.
    const int version = look_up(library, "gfx_getversion", procs.gfx_getversion) ? procs.gfx_getversion() : 0;
    // The version is a set of bits: 1 and 3 are accepted, 2 is not.
    if (!(version & backend_interface_v1)) {
        debug("gfx_version: does not support v1--reports v{}", version);
        return false;
    }
    bind_window_procedures(library, procs);
    entry.needs_polling_thread = bind_input_procedures(library, procs);
    // The entry must hold the library for as long as the table points into it.
    entry.library = std::move(library);
    gfx_backend_procs = procs;
    return true;
}
