// The numbered pages on which every screen is drawn, and showing a finished one.
#pragma once

struct Frame;

constexpr int screen_width = 320;
constexpr int screen_height = 200;

// The page on view, and the page being drawn.
extern int vpage;
extern int dpage;

// Null for a number that names no page.
Frame* page_frame(int page);

// The number of pages that exist.
int page_count();

// Makes pages 0 to 3.
void init_screen_pages();
void free_screen_pages();

// These return the new page's number, which is the lowest free one. A page keeps its Frame alive.
int page_register(Frame* frame);
int page_alloc(int width = screen_width, int height = screen_height);
int page_clone(int page);

void page_free(int page);
void page_copy(int source, int destination);

// The colour -1 stands for the interface's background colour.
void page_fill(int page, int color = -1);

// Replaces a page that is not of the window's size by a blank one that is, and says whether it did.
bool page_fitwindow(int page);

// Brings the window and every page back to the screen's size.
void page_resetsizes();

void page_present(int page);

// Exchanges vpage and dpage and presents what was just drawn.
void flip_pages();

// A page that is freed at the end of its scope: `ScopedPage backdrop(page_clone(vpage));`
class ScopedPage {
public:
    explicit ScopedPage(int page) : page_(page) {}
    ~ScopedPage() { page_free(page_); }
    ScopedPage(const ScopedPage&) = delete;
    ScopedPage& operator=(const ScopedPage&) = delete;

    int number() const { return page_; }

private:
    int page_;
};
