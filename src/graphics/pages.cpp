/*
 * Keeps a table of numbered Frames and puts one of them on view. A page's number is its index in
 * the table, so numbers stay put while other pages come and go, and a freed slot goes to a later
 * registration. flip_pages swaps vpage and dpage and presents the new vpage: the frame is counted,
 * the palette flushed and the pixels handed to the backend under its lock. The starting values of
 * vpage and dpage name real pages only once init_screen_pages has run.
 */
#include "graphics/pages.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/backends/backend_table.h"
#include "graphics/clip.h"
#include "graphics/frame.h"
#include "graphics/frame_blit.h"
#include "graphics/frame_rate.h"
#include "graphics/input/polling_thread.h"
#include "graphics/pixel_copy.h"
#include "graphics/screen_palette.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/window.h"

#include <algorithm>
#include <vector>

int vpage = 0;
int dpage = 1;

namespace {

constexpr int standard_page_count = 4;
constexpr int frame_rate_x = 255;
constexpr int frame_rate_y = 190;

struct Page {
    Frame* frame = nullptr; // Null in a free slot.
    FrameRef reference;     // Empty for a Frame that is not counted.
};

std::vector<Page> video_pages;

Page page_of(Frame* frame) {
    return {.frame = frame, .reference = frame_addref(frame)};
}

bool has_window_size(const Frame& frame) {
    return frame.w == window_w && frame.h == window_h;
}

void show(const Frame& frame) {
    const BackendLock lock;
    gfx_backend_procs.gfx_showpage(frame.image, frame.w, frame.h);
}

// Backends take rows without padding, at exactly the window's size.
void show_fitted_to_window(const Frame& frame) {
    if (has_window_size(frame) && frame.pitch == frame.w) {
        show(frame);
    } else if (const FrameRef fitted = frame_create(window_w, window_h)) {
        // Both edges are inclusive, hence the - 1. A 320x200 page in a 640x400 window copies
        // columns 0 to 319 and rows 0 to 199.
        const int right = min_int(frame.w, window_w) - 1;
        const int bottom = min_int(frame.h, window_h) - 1;
        blit8_masked(frame, *fitted, nullptr, 0, 0, 0, right, bottom, /*transparent=*/false);
        show(*fitted);
    }
}

} // namespace

Frame* page_frame(int page) {
    return valid_index(video_pages, page) ? video_pages[page].frame : nullptr;
}

int page_count() {
    return static_cast<int>(std::ranges::count_if(video_pages, [](const Page& page) { return page.frame; }));
}

// Emptying the table first makes the four new pages take the numbers 0 to 3, even on a second
// call.
void init_screen_pages() {
    free_screen_pages();
    for (int page = 0; page < standard_page_count; ++page)
        page_alloc();
    clip_reset(*page_frame(0));
}

void free_screen_pages() {
    video_pages.clear();
}

int page_register(Frame* frame) {
    // page_frame is null both for a free slot and past the end, so the search stops at the table's
    // size at the latest. With 0, 1 and 3 taken the result is 2; with 0 to 3 taken it is 4 and the
    // table grows to five.
    int page = 0;
    while (page_frame(page))
        ++page;
    video_pages.resize(max_int(size_of(video_pages), page + 1));
    video_pages[page] = page_of(frame);
    return page;
}

int page_alloc(int width, int height) {
    return page_register(frame_create(width, height).get());
}

int page_clone(int page) {
    const Frame* source = page_frame(page);
    const int clone = source ? page_alloc(source->w, source->h) : page_alloc();
    page_copy(page, clone);
    return clone;
}

void page_free(int page) {
    if (!page_frame(page)) {
        debug("Tried to free unallocated/invalid page {}", page);
        return;
    }
    // The table does not shrink, so pages with higher numbers keep them.
    video_pages[page] = {};
}

void page_copy(int source, int destination) {
    frame_blit_page(page_frame(source), nullptr, 0, 0, 1, Blit::opaque, destination);
}

void page_fill(int page, int color) {
    if (Frame* frame = page_frame(page))
        frame_fillcolor(*frame, color == -1 ? ui_colors[ui_color::background] : color);
}

bool page_fitwindow(int page) {
    window_poll_size();
    const Frame* frame = page_frame(page);
    if (!frame || has_window_size(*frame))
        return false;
    const FrameRef fitted = frame_create(window_w, window_h);
    if (!fitted)
        return false;
    // Nothing is copied from the old Frame, and pointers to it that were fetched earlier must not
    // be used after this.
    video_pages[page] = page_of(fitted.get());
    return true;
}

void page_resetsizes() {
    // A resize that is still pending must not undo the reset.
    window_poll_size();
    window_resizable = false;
    window_w = screen_width;
    window_h = screen_height;
    for (int page = 0; page < size_of(video_pages); ++page)
        page_fitwindow(page);
}

void page_present(int page) {
    const Frame* frame = page_frame(page);
    if (!frame)
        return;
    count_frame();
    if (show_fps)
        text_printedged(frame_rate_text(), frame_rate_x, frame_rate_y, ui_colors[ui_color::text], page);
    flush_screen_palette();
    show_fitted_to_window(*frame);
    // Fitting comes after showing because it swaps in a blank Frame. `frame` may be gone
    // afterwards, so this has to stay the last step.
    if (pages_follow_window)
        page_fitwindow(page);
}

void flip_pages() {
    std::swap(vpage, dpage);
    page_present(vpage);
}
