// The one image type: 8-bit pixels with an optional mask, shared through counted references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

struct FrameBlock;

// A Frame only describes pixels. The functions below make Frames in blocks that own them; a Frame written
// out by hand borrows its pixels, cannot be referenced, and is for drawing from, not on.
struct Frame {
    int w = 0;
    int h = 0;
    int pitch = 0; // bytes from one row to the next
    std::uint8_t* image = nullptr;
    std::uint8_t* mask = nullptr; // laid out like the image, 0 is transparent; null for none
    int offx = 0;                 // added to the position by sprite animations
    int offy = 0;
    FrameBlock* block = nullptr;

    std::uint8_t* row(int y) const { return image + std::ptrdiff_t{y} * pitch; }
    std::uint8_t* mask_row(int y) const { return mask + std::ptrdiff_t{y} * pitch; }
    bool contains(int x, int y) const { return x >= 0 && x < w && y >= 0 && y < h; }
};

// One reference to a Frame, which keeps its whole block alive. Copying adds a reference and destruction
// drops it. A load that failed gives an empty one.
class FrameRef {
public:
    FrameRef() = default;
    FrameRef(std::nullptr_t) {}
    FrameRef(const FrameRef& other);
    FrameRef(FrameRef&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    FrameRef& operator=(FrameRef other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~FrameRef() { reset(); }

    void reset();

    Frame* get() const { return frame_; }
    Frame& operator*() const { return *frame_; }
    Frame* operator->() const { return frame_; }
    explicit operator bool() const { return frame_ != nullptr; }
    bool operator==(const FrameRef&) const = default;

    // Frame `index` of the block, or null when there is no such frame or the reference is empty.
    Frame* at(int index) const;

    // The frames in the block, and the references to it (the sprite cache holds one); 0 when empty.
    int arraylen() const;
    int refcount() const;

private:
    friend FrameRef frame_addref(const Frame* frame);
    Frame* frame_ = nullptr;
};

struct FrameOptions {
    int count = 1;
    bool with_mask = false;
};

// A block of frames whose pixels and masks are all 0; empty for a size that is negative or absurd.
FrameRef frame_create(int w, int h, FrameOptions options = {});

// A Frame that shares the pixels of a rectangle of the source, cut to fit, and keeps the source alive.
FrameRef frame_subview(const Frame& source, int x, int y, int w, int h);

struct CloneOptions {
    bool blank = false;     // all zeros in place of a copy
    bool with_mask = false; // a source without a mask gets one that is opaque where its pixels are not 0
};

FrameRef frame_clone(const Frame* source, CloneOptions options = {});

FrameRef frame_addref(const Frame* frame);
void frame_release(FrameRef& frame);

// These mirror in place and refuse a Frame that is shared, as every cached sprite is: clone it first.
void frame_hflip(Frame& frame);
void frame_vflip(Frame& frame);

FrameRef frame_rotate_ccw(const Frame* source);
FrameRef frame_rotate_cw(const Frame* source);

// Also clears the mask, so a Frame that has one ends up invisible.
void frame_fillcolor(Frame& frame, int color);

std::string frame_debugtext(const Frame* frame);

// An unsound Frame is logged and dropped from the sprite cache.
bool frame_validate(const Frame* frame);
