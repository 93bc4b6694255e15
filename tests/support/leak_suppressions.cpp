// What LeakSanitizer is to overlook. SDL's X11 driver leaves a few bytes behind in Xlib, which this program
// never calls itself. SDL as a whole is not listed, so a surface or a sound that we forget is still reported.
extern "C" {

const char* __lsan_default_suppressions() {
    return "leak:libX11.so\n";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}
}
