/*
 * Holds the one procedure table, which constinit makes ready before dynamic initialisation.
 */
#include "graphics/backends/backend_table.h"

constinit GfxBackendProcs gfx_backend_procs;
