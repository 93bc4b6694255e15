// The "sdl" backend: a window, keys, mouse and joysticks straight from SDL, all on the main thread.
#pragma once

bool gfx_sdl_setprocptrs();
