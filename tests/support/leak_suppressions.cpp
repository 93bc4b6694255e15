// The leaks of SDL's own that LeakSanitizer is to overlook.
extern "C" {

const char* __lsan_default_suppressions() {
    return
        // The X11 driver's input context. We never call Xlib, and a surface that we forget is still reported.
        "leak:libX11.so\n"
        // The mixer's copy of the soundfont paths for each MIDI song, and the stream of a song it refuses.
        "leak:libSDL_mixer\n"
        "leak:SDL_AllocRW\n";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}
}
