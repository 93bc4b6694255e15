/*
 * Makes, copies, turns and checks Frames, and counts the references that keep their pixels alive.
 * Each new block passes through first_reference(), after which FrameRef raises and lowers its
 * count, and the reference that brings the count to 0 has the block deleted. A view has no pixels
 * of its own but can hold a reference to the block that does. The sprite cache's own reference is
 * part of the count, so a cached sprite with a count of 1 is in use nowhere else.
 */
#include "graphics/frame.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/clip.h"
#include "graphics/frame_block.h"
#include "graphics/sprite_cache.h"

#include <algorithm>

namespace {

// Far more than any picture needs, and little enough that offsets into a block fit an int.
constexpr std::int64_t max_block_pixels = std::int64_t{1} << 28;

constexpr int max_plausible_refcount = 100'000;
// Shows up as refc in the log for a Frame that has no block.
constexpr int not_counted = -1234;

// The count must be at least 1, as it is divided by here. Two frames may have 2^27 pixels each.
// Sides of 0 count as 1, so that the other side is limited too. Masks are left out, but even with
// them a block stays within 2^29 bytes.
bool block_fits(int w, int h, int count) {
    return w >= 0 && h >= 0 && std::int64_t{max_int(w, 1)} * max_int(h, 1) <= max_block_pixels / count;
}

// From here on the references own the block; frame_array_free() takes it back.
FrameRef first_reference(std::unique_ptr<FrameBlock> block) {
    // The list of frames must be complete by now: references point at its elements, and adding
    // another could move them.
    for (Frame& frame : block->frames)
        frame.block = block.get();
    return frame_addref(block.release()->frames.data());
}

// Takes the block by value, so it is deleted on return, after clip_forget() has seen each frame at
// an address that is still valid.
void frame_array_free(std::unique_ptr<FrameBlock> block) {
    for (const Frame& frame : block->frames)
        clip_forget(frame);
}

// A flip writes into the pixels, so everyone else with a reference would see it. A Frame without a
// block has no count to go by and passes.
bool may_flip(const Frame& frame, std::string_view flip) {
    if (!frame.block || frame.block->refcount < 2)
        return true;
    debug("illegal {} on {}", flip, frame_debugtext(&frame));
    return false;
}

struct Position {
    int x;
    int y;
};

// A copy with width and height exchanged, each pixel at the place that `turn` gives it.
FrameRef rotated(const Frame& source, auto turn) {
    FrameRef copy = frame_create(source.h, source.w, {.with_mask = source.mask != nullptr});
    if (!copy)
        return nullptr;
    for (int y = 0; y < source.h; ++y) {
        for (int x = 0; x < source.w; ++x) {
            const Position to = turn(x, y);
            copy->row(to.y)[to.x] = source.row(y)[x];
            if (source.mask)
                copy->mask_row(to.y)[to.x] = source.mask_row(y)[x];
        }
    }
    return copy;
}

std::string address(const void* pointer) {
    return fmt::format("0x{:X}", reinterpret_cast<std::uintptr_t>(pointer));
}

} // namespace

// A reference that is not empty points at an element of a block's list, as frame_addref() sees to,
// so the block needs no test here.
FrameRef::FrameRef(const FrameRef& other) : frame_(other.frame_) {
    if (frame_)
        ++frame_->block->refcount;
}

void FrameRef::reset() {
    if (!frame_)
        return;
    // The reference is emptied before anything else happens, so it never points at a block that is
    // already gone.
    FrameBlock* block = std::exchange(frame_, nullptr)->block;
    --block->refcount;
    if (block->refcount == 0)
        frame_array_free(std::unique_ptr<FrameBlock>(block));
    else if (block->refcount == 1 && block->cacheentry)
        sprcache_uncache(*block->cacheentry);
}

// The pointer adds no reference and is good only as long as something else keeps the block alive.
Frame* FrameRef::at(int index) const {
    return frame_ && valid_index(frame_->block->frames, index) ? &frame_->block->frames[index] : nullptr;
}

int FrameRef::arraylen() const {
    return frame_ ? size_of(frame_->block->frames) : 0;
}

int FrameRef::refcount() const {
    return frame_ ? frame_->block->refcount : 0;
}

FrameRef frame_addref(const Frame* frame) {
    FrameRef reference;
    if (!frame)
        return reference;
    // A Frame copied by value carries the block pointer as well, but is not one of the block's
    // elements. Comparing addresses turns it away, since a reference to it could outlive the copy.
    if (frame->block) {
        for (Frame& own : frame->block->frames)
            if (&own == frame)
                reference.frame_ = &own;
    }
    if (reference)
        ++frame->block->refcount;
    else
        debug("tried to reference a non-refcounted sprite!");
    return reference;
}

void frame_release(FrameRef& frame) {
    frame.reset();
}

FrameRef frame_create(int w, int h, FrameOptions options) {
    if (options.count < 1) {
        debug("Could not create sprite frames, no memory");
        return nullptr;
    }
    if (!block_fits(w, h, options.count)) {
        debug("Could not allocate sprite frames, no memory");
        return nullptr;
    }

    // Even an empty Frame gets a byte, so that its image is not null.
    const std::size_t plane = max_int(w * h, 1);
    // A mask follows directly after its image. With frames of 4 x 4 and masks, plane is 16 and
    // stride 32, so frame 1 has its image at byte 32 and its mask at 48.
    const std::size_t stride = options.with_mask ? 2 * plane : plane;
    auto block = std::make_unique<FrameBlock>();
    // Gets its full size, all zeros, before any pointer into it is taken; growing it later could
    // leave those pointers dangling.
    block->pixels.resize(stride * options.count);
    for (int i = 0; i < options.count; ++i) {
        std::uint8_t* image = &block->pixels[stride * i];
        block->frames.push_back({.w = w,
                                 .h = h,
                                 .pitch = w,
                                 .image = image,
                                 .mask = options.with_mask ? image + plane : nullptr});
    }
    return first_reference(std::move(block));
}

FrameRef frame_subview(const Frame& source, int x, int y, int w, int h) {
    const int left = max_int(x, 0);
    const int top = max_int(y, 0);
    // The sum is taken in 64 bits so that it cannot overflow. For a source 10 wide, x = -3 and w =
    // 8 give left 0 and width 5, while x = 6 and w = 8 give width 10 - 6 = 4.
    const std::int64_t width = min_int64(std::int64_t{x} + w, source.w) - left;
    const std::int64_t height = min_int64(std::int64_t{y} + h, source.h) - top;

    // If nothing of the rectangle is left, the view stays 0 x 0 but keeps the source's image
    // pointer, so it is not null where the source's is not.
    Frame view{.pitch = source.pitch, .image = source.image, .mask = source.mask};
    if (width > 0 && height > 0) {
        view.w = static_cast<int>(width);
        view.h = static_cast<int>(height);
        view.image = source.row(top) + left;
        view.mask = source.mask ? source.mask_row(top) + left : nullptr;
    }

    auto block = std::make_unique<FrameBlock>();
    block->frames.push_back(view);
    block->is_view = true;
    // A view of a view takes over its base, so views do not form chains. A source without a block
    // gives no base, and its pixels must then outlast the view.
    if (source.block)
        block->base = source.block->is_view ? source.block->base : frame_addref(&source);
    return first_reference(std::move(block));
}

FrameRef frame_clone(const Frame* source, CloneOptions options) {
    if (!source)
        return nullptr;
    // A mask in the source always leads to one in the copy, even in a blank copy. The offsets are
    // not carried over.
    FrameRef copy = frame_create(source->w, source->h, {.with_mask = options.with_mask || source->mask});
    if (!copy || options.blank || !source->image)
        return copy;
    // Goes row by row because a view's pitch can exceed its width, while the rows of the copy are
    // packed.
    for (int y = 0; y < source->h; ++y) {
        std::copy_n(source->row(y), source->w, copy->row(y));
        if (copy->mask)
            std::copy_n(source->mask ? source->mask_row(y) : source->row(y), source->w, copy->mask_row(y));
    }
    return copy;
}

void frame_hflip(Frame& frame) {
    if (!may_flip(frame, "hflip"))
        return;
    for (int y = 0; y < frame.h; ++y) {
        std::reverse(frame.row(y), frame.row(y) + frame.w);
        if (frame.mask)
            std::reverse(frame.mask_row(y), frame.mask_row(y) + frame.w);
    }
}

void frame_vflip(Frame& frame) {
    if (!may_flip(frame, "vflip"))
        return;
    // With 5 rows, 0 and 4 change places, then 1 and 3, and row 2 stays.
    for (int top = 0, bottom = frame.h - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(frame.row(top), frame.row(top) + frame.w, frame.row(bottom));
        if (frame.mask)
            std::swap_ranges(frame.mask_row(top), frame.mask_row(top) + frame.w, frame.mask_row(bottom));
    }
}

FrameRef frame_rotate_ccw(const Frame* source) {
    if (!source)
        return nullptr;
    // The last column becomes the top row: in a source 3 wide, the top right pixel (2, 0) goes to
    // (0, 0).
    return rotated(*source, [&](int x, int y) { return Position{y, source->w - 1 - x}; });
}

FrameRef frame_rotate_cw(const Frame* source) {
    if (!source)
        return nullptr;
    // The bottom row becomes the first column: in a source 2 high, the pixel (0, 1) goes to (0,
    // 0).
    return rotated(*source, [&](int x, int y) { return Position{source->h - 1 - y, x}; });
}

void frame_fillcolor(Frame& frame, int color) {
    // Fills w pixels of each row and not the whole pitch, so filling a view leaves the picture
    // around it alone.
    for (int y = 0; y < frame.h; ++y) {
        std::fill_n(frame.row(y), frame.w, static_cast<std::uint8_t>(color));
        if (frame.mask)
            std::fill_n(frame.mask_row(y), frame.w, 0);
    }
}

std::string frame_debugtext(const Frame* frame) {
    if (!frame)
        return "'(null)'";
    // Takes the place of the block that a borrowed Frame lacks, so that one format serves both
    // cases.
    FrameBlock borrowed;
    borrowed.refcount = not_counted;
    borrowed.frames.push_back(*frame);
    const FrameBlock& block = frame->block ? *frame->block : borrowed;
    const bool later_element = frame->block && frame != block.frames.data();

    std::string text = fmt::format(
        "'({}) {}x{}x{} img={} msk={} pitch={} cached={:d} aelem={:d} view={:d} base={} refc={}' ",
        address(frame), block.frames.size(), frame->w, frame->h, address(frame->image), address(frame->mask),
        frame->pitch, block.cacheentry != nullptr, later_element, block.is_view, address(block.base.get()),
        block.refcount);
    if (const Spriteset* set = block.sprset.get(); set && !later_element)
        text += fmt::format("spriteset:<{} frames: {},{} animations: {}>", set->numframes,
                            address(set->frames), set->animations.size(), address(set->animations.data()));
    return text;
}

bool frame_validate(const Frame* frame) {
    if (!frame)
        return false;
    const FrameBlock* block = frame->block;
    const bool count_is_sound = !block || in_range_int(block->refcount, 1, max_plausible_refcount);
    if (count_is_sound && frame->w >= 0 && frame->h >= 0 && frame->pitch >= frame->w && frame->image)
        return true;

    // Logged before the cache lets go of the sprite, because that may drop the last reference and
    // the Frame with it.
    debug("Invalid sprite {}", frame_debugtext(frame));
    if (block && block->cacheentry)
        sprcache_remove(*block->cacheentry);
    return false;
}
