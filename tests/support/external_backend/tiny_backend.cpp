// The least that a backend library can be. Tests steer it, and learn what it saw, through the environment.
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int space_key = 57;
constexpr int sampled = 8;
constexpr int right_button = 2;

std::atomic<int> samples = 0;

} // namespace

extern "C" {

int gfx_getversion() {
    const char* version = std::getenv("TINY_VERSION");
    return version ? std::atoi(version) : 1;
}

int gfx_init(void (*)(), const char*, char* info, int info_size) {
    const char* failure = std::getenv("TINY_FAILURE");
    std::snprintf(info, info_size, "%s", failure ? failure : "tiny and well");
    return failure == nullptr;
}

void gfx_windowtitle(const char* title) {
    setenv("TINY_TITLE", title, 1);
}

// Space and the right button are down for the second sample only.
void io_updatekeys(int* keys) {
    keys[space_key] |= ++samples == 2 ? sampled : 0;
}

void io_getmouse(int*, int*, int*, int* buttons) {
    *buttons = samples == 2 ? right_button : 0;
}

// Reports the number of samples taken so far as the stick's x.
int io_readjoysane(int, int*, int* x, int*) {
    *x = samples;
    return 1;
}
}
