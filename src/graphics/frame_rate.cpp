/*
 * Counts frames and, whenever over a second has passed, turns the count into the text and starts
 * afresh.
 */
#include "graphics/frame_rate.h"

#include "foundation/clock.h"
#include "foundation/numbers.h"

#include <fmt/core.h>

namespace {

int frames = 0;
double counting_since = 0;
std::string text;

} // namespace

void restart_frame_rate() {
    frames = 0;
    counting_since = now_seconds();
    text.clear();
}

void count_frame() {
    ++frames;
    const double elapsed = now_seconds() - counting_since;
    if (elapsed > 1) {
        // 19 frames in 1.04 s give 182 tenths, shown as 18.2.
        const int tenths = floor_to_int(frames * 10.0 / elapsed);
        // Clears the text too, so the new one is set afterwards.
        restart_frame_rate();
        text = fmt::format("fps:{:g}", tenths / 10.0);
    }
}

const std::string& frame_rate_text() {
    return text;
}
