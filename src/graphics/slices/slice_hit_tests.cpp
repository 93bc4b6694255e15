/*
 * Tests slices against each other or against a point by their screen boxes, and searches a tree
 * for the match with a given number. The searches place each slice just before testing it, parents
 * ahead of children, but take the starting parent's position as it stands. Clipping plays no part,
 * so a child outside its parent's box can still match.
 */
#include "graphics/slices/slice_hit_tests.h"

#include "foundation/numbers.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_layout.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The centres, doubled to keep them whole, are nearer to each other than the two lengths together.
bool stretches_overlap(std::int64_t a, std::int64_t a_length, std::int64_t b, std::int64_t b_length) {
    // Stretches of 10 at 0 and at 10 give |10 - 30| = 20, which is not below 20, so touching does
    // not count; at 0 and 9 they give 18 and overlap. An empty stretch strictly inside a longer
    // one overlaps it.
    return std::abs((2 * a + a_length) - (2 * b + b_length)) < a_length + b_length;
}

bool covers(const Slice& slice, std::int64_t x, std::int64_t y) {
    // At 10 with a width of 5 this covers 10 to 14. A width or height of 0 or less covers nothing.
    return x >= slice.ScreenX && x - slice.ScreenX < slice.Width && y >= slice.ScreenY &&
           y - slice.ScreenY < slice.Height;
}

struct Candidate {
    Slice* slice;
    int index; // among its siblings
};

// The excluded slice is not searched through either.
Slice* find_nth_match(const Slice& parent, const Slice* excluded, int& n, bool descend, const auto& matches) {
    std::vector<Candidate> pending{{.slice = parent.FirstChild, .index = 0}};
    while (!pending.empty()) {
        const auto [slice, index] = pending.back();
        if (!slice) {
            pending.pop_back();
            continue;
        }
        // The sibling waits beneath any children pushed below, so that a slice's descendants come
        // before its next sibling, as in drawing.
        pending.back() = {.slice = slice->NextSibling, .index = index + 1};
        if (slice == excluded)
            continue;

        place_slice_in(*slice->Parent, *slice, index);
        if (slice->SliceType != SliceKind::special && matches(*slice)) {
            if (n == 0)
                return slice;
            // With n = -1 and three matches, the search returns null and leaves n at -4.
            n = wrapping_sub(n, 1);
        }
        // Reached for slices that did not match as well, so the children of a special slice are
        // still searched.
        if (descend && slice->FirstChild)
            pending.push_back({.slice = slice->FirstChild, .index = 0});
    }
    return nullptr;
}

} // namespace

bool SliceCollide(const Slice* a, const Slice* b) {
    return a && b && stretches_overlap(a->ScreenX, a->Width, b->ScreenX, b->Width) &&
           stretches_overlap(a->ScreenY, a->Height, b->ScreenY, b->Height);
}

bool SliceCollidePoint(const Slice* slice, int x, int y) {
    return slice && covers(*slice, x, y);
}

bool SliceContains(Slice* outer, Slice* inner) {
    if (!outer || !inner)
        return false;
    RefreshSliceScreenPos(outer);
    RefreshSliceScreenPos(inner);
    const std::int64_t x = inner->ScreenX;
    const std::int64_t y = inner->ScreenY;
    // The last pixel is tested, not the edge after it: in an outer width of 10 at 0, an inner
    // width of 2 at 8 ends on 9 and fits, while a width of 3 ends on 10 and does not.
    return covers(*outer, x, y) && covers(*outer, x + inner->Width - 1, y + inner->Height - 1);
}

Slice* FindSliceCollision(Slice* parent, const Slice* slice, int& n, bool descend) {
    if (!slice_given(parent, "FindSliceCollision") || !slice_given(slice, "FindSliceCollision"))
        return nullptr;
    return find_nth_match(*parent, slice, n, descend,
                          [slice](const Slice& other) { return SliceCollide(&other, slice); });
}

Slice* FindSliceAtPoint(Slice* parent, int x, int y, int& n, bool descend) {
    if (!slice_given(parent, "FindSliceAtPoint"))
        return nullptr;
    return find_nth_match(*parent, nullptr, n, descend,
                          [x, y](const Slice& slice) { return covers(slice, x, y); });
}
