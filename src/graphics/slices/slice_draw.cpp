#include "graphics/slices/slice_draw.h"

#include "foundation/numbers.h"
#include "graphics/pages.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_layout.h"
#include "graphics/slices/slice_operations.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Hands out views of one page as pages of their own. However deeply clips nest, only one exists at a time.
class Canvas {
public:
    Canvas(int page, const Frame& frame) : page_(page), whole_{.width = frame.w, .height = frame.h} {}

    SliceArea whole() const { return whole_; }

    int page_for(const SliceArea& view) {
        // The Frame is not kept: a faulty slice's error screen can replace it when the window is resized.
        const Frame* frame = page_frame(page_);
        if (view == whole_ || !frame)
            return page_;
        if (!view_page_ || view != view_) {
            view_ = view;
            view_page_.reset();
            view_page_.emplace(
                page_register(frame_subview(*frame, view.x, view.y, view.width, view.height).get()));
        }
        return view_page_->number();
    }

private:
    int page_;
    SliceArea whole_;
    SliceArea view_;
    std::optional<ScopedPage> view_page_;
};

// A slice that is waiting for its turn, and the part of the page that its parent was drawn in.
struct Pending {
    Slice* slice;
    int index; // among its siblings
    SliceArea view;
};

SliceArea intersection(const SliceArea& view, const SliceArea& area) {
    const int x = max_int(view.x, area.x);
    const int y = max_int(view.y, area.y);
    const std::int64_t right = min_int64(view.x + view.width, std::int64_t{area.x} + area.width);
    const std::int64_t bottom = min_int64(view.y + view.height, std::int64_t{area.y} + area.height);
    if (right <= x || bottom <= y)
        return {};
    return {.x = x, .y = y, .width = static_cast<int>(right - x), .height = static_cast<int>(bottom - y)};
}

// A clipping grid shows only as many children as it has cells.
bool has_room_for_child(const Slice& parent, int index) {
    const auto* grid = slice_data<SliceGridData>(&parent);
    return !parent.Clip || !grid || index < std::int64_t{grid->rows} * grid->cols;
}

// This runs even in an empty view, since drawing also sizes sprites and keeps things blinking.
void draw_placed_slice(Slice& slice, const SliceArea& view, Canvas& canvas) {
    operations_of(slice).Draw(slice, wrapping_sub(slice.ScreenX, view.x), wrapping_sub(slice.ScreenY, view.y),
                              canvas.page_for(view));
}

void draw_descendants(const Slice& top, Canvas& canvas) {
    std::vector<Pending> pending{{.slice = top.FirstChild, .index = 0, .view = canvas.whole()}};
    while (!pending.empty()) {
        const auto [slice, index, parent_view] = pending.back();
        if (!slice || !has_room_for_child(*slice->Parent, index)) {
            pending.pop_back();
            continue;
        }
        pending.back() = {.slice = slice->NextSibling, .index = index + 1, .view = parent_view};
        if (!slice->Visible)
            continue;

        const Slice& parent = *slice->Parent;
        const SliceArea view =
            parent.Clip ? intersection(parent_view, child_area(parent, index)) : parent_view;
        place_slice_in(*GetSliceDrawAttachParent(slice), *slice, index);
        draw_placed_slice(*slice, view, canvas);
        if (slice->FirstChild)
            pending.push_back({.slice = slice->FirstChild, .index = 0, .view = view});
    }
}

} // namespace

void DrawSlice(Slice* slice, int page) {
    const Frame* frame = page_frame(page);
    if (!slice_given(slice, "DrawSlice") || !slice->Visible || !frame)
        return;
    Canvas canvas(page, *frame);
    place_slice(*slice);
    draw_placed_slice(*slice, canvas.whole(), canvas);
    if (slice->FirstChild)
        draw_descendants(*slice, canvas);
}
