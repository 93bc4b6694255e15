/*
 * Keeps the children of a slice in a doubly linked chain, whose two ends and length are held by
 * the parent. OrphanSlice takes a slice out and link_child puts one in, and the other moves are
 * built from these two. Sorting and swapping empty the chain into an array, rearrange that and
 * link it again. SetSliceParent and InsertSliceBefore refuse to put a slice below itself before
 * they change anything, because the climbs and walks need a tree without cycles.
 */
#include "graphics/slices/slice_tree.h"

#include "foundation/debug_log.h"
#include "graphics/slices/slice_checks.h"

#include <algorithm>
#include <vector>

namespace {

// The link that leads forward to whatever follows `previous`, and the one that leads back from `next`.
// A null child stands for that end of the parent's chain.
Slice*& link_after(Slice& parent, Slice* previous) {
    // The link is returned by reference, so callers can write through it and need no separate case
    // for the ends of the chain.
    return previous ? previous->NextSibling : parent.FirstChild;
}

Slice*& link_before(Slice& parent, Slice* next) {
    return next ? next->PrevSibling : parent.FinalChild;
}

// Puts an orphan before the child `next`, or last if that is null.
void link_child(Slice& parent, Slice& child, Slice* next) {
    child.Parent = &parent;
    child.NextSibling = next;
    // The back link is read here before it is overwritten below. In a chain A, B with B as `next`,
    // it yields A, and then A's forward link and B's back link are both set to the child.
    child.PrevSibling = link_before(parent, next);
    link_after(parent, child.PrevSibling) = &child;
    link_before(parent, next) = &child;
    ++parent.NumChildren;
}

// The array has one entry per child, so the chain is emptied completely and comes back in the
// array's order. `reorder` may only permute the entries: a slice dropped from the array would stay
// an orphan.
void reorder_children(Slice& parent, const auto& reorder) {
    std::vector<Slice*> children(parent.NumChildren);
    UnlinkChildren(&parent, children);
    reorder(children);
    RelinkChildren(&parent, children);
}

void sort_children(Slice& parent, int Slice::*key) {
    reorder_children(parent, [key](std::vector<Slice*>& children) {
        std::stable_sort(children.begin(), children.end(),
                         [key](const Slice* a, const Slice* b) { return a->*key < b->*key; });
    });
}

} // namespace

void OrphanSlice(Slice* slice) {
    if (!slice_given(slice, "OrphanSlice") || !slice->Parent)
        return;
    Slice& parent = *slice->Parent;
    // The neighbours, or the parent's ends where there are none, are joined across the gap while
    // the slice's own links can still be read.
    link_after(parent, slice->PrevSibling) = slice->NextSibling;
    link_before(parent, slice->NextSibling) = slice->PrevSibling;
    --parent.NumChildren;
    slice->Parent = slice->PrevSibling = slice->NextSibling = nullptr;
}

void SetSliceParent(Slice* slice, Slice* parent) {
    if (!slice_given(slice, "SetSliceParent"))
        return;
    // This comes before the slice is orphaned, so a refused move leaves it where it was. A null
    // parent passes, and the slice then becomes a root. Its present parent passes too, and the
    // slice moves to the end of the chain.
    if (!VerifySliceLineage(slice, parent)) {
        report_slice_misuse("Attempted to parent a slice to itself or descendents!");
        return;
    }
    OrphanSlice(slice);
    if (parent)
        link_child(*parent, *slice, nullptr);
}

void InsertSliceBefore(Slice* slice, Slice* inserted) {
    if (!slice || !inserted) {
        debug("InsertSliceBefore: null {}", slice ? "newsl" : "sl");
        return;
    }
    // The slice is already in place. Going on with a slice inserted before itself would clear the
    // very Parent that is needed to link it again.
    if (inserted == slice || inserted == slice->PrevSibling)
        return;
    if (!slice->Parent) {
        report_slice_misuse("InsertSliceBefore: Root shouldn't have siblings");
    } else if (!VerifySliceLineage(inserted, slice->Parent)) {
        report_slice_misuse("InsertSliceBefore: attempted to parent a slice to itself or descendents");
    } else {
        OrphanSlice(inserted);
        link_child(*slice->Parent, *inserted, slice);
    }
}

void SwapSiblingSlices(Slice* a, Slice* b) {
    if (!a || !b || a == b)
        return;
    // Two roots have the same null parent, so comparing parents is not enough.
    if (a->Parent != b->Parent || !a->Parent) {
        report_slice_misuse("SwapSiblingSlices: slices are not siblings");
        return;
    }
    reorder_children(*a->Parent, [a, b](std::vector<Slice*>& children) {
        std::iter_swap(std::find(children.begin(), children.end(), a),
                       std::find(children.begin(), children.end(), b));
    });
}

void UnlinkChildren(Slice* parent, std::span<Slice*> children) {
    if (!slice_given(parent, "UnlinkChildren:"))
        return;
    // The first child is taken each time, as orphaning it moves the next one up. Entries left over
    // become null, which RelinkChildren skips, and children beyond the end of the span stay
    // linked.
    for (Slice*& child : children) {
        child = parent->FirstChild;
        if (child)
            OrphanSlice(child);
    }
}

void RelinkChildren(Slice* parent, std::span<Slice* const> children) {
    if (!slice_given(parent, "RelinkChildren:"))
        return;
    // The children must be orphans. They are appended without a look at their old links or
    // lineage.
    for (Slice* child : children) {
        if (child)
            link_child(*parent, *child, nullptr);
    }
}

void YSortChildSlices(Slice* parent) {
    if (slice_given(parent, "YSortChildSlices:"))
        sort_children(*parent, &Slice::Y);
}

void CustomSortChildSlices(Slice* parent, bool wipe) {
    if (!slice_given(parent, "CustomSortChildSlices:"))
        return;
    sort_children(*parent, &Slice::SortOrder);
    if (wipe) {
        for (Slice* child = parent->FirstChild; child; child = child->NextSibling)
            child->SortOrder = 0;
    }
}

Slice* LastChild(const Slice* slice) {
    return slice ? slice->FinalChild : nullptr;
}

// Counts by walking back, so the cost grows with the position. A first child, a root and null all
// give 0.
int IndexAmongSiblings(const Slice* slice) {
    int index = 0;
    for (; slice && slice->PrevSibling; slice = slice->PrevSibling)
        ++index;
    return index;
}

bool VerifySliceLineage(const Slice* slice, const Slice* parent) {
    if (!slice)
        return false;
    // This spares new slices the climb, which would make a deep tree slow to build.
    if (!slice->FirstChild)
        return slice != parent;
    // Climbs from the intended parent towards its root. Meeting the slice means that the parent
    // lies in its subtree, and running out at null means that it does not.
    while (parent && parent != slice)
        parent = parent->Parent;
    return parent == nullptr;
}

Slice* LookupSliceFrom(int code, Slice* start) {
    if (code == 0)
        return nullptr;
    Slice* slice = start;
    // The body runs only with a slice at hand, so `start` is not null where it is dereferenced.
    while (slice && slice->Lookup != code)
        slice = next_in_subtree(*slice, *start).slice;
    return slice;
}

SliceStep next_in_subtree(const Slice& slice, const Slice& top) {
    if (slice.FirstChild)
        return {.slice = slice.FirstChild, .depth_change = 1};
    int depth_change = 0;
    // Climbs to the nearest slice with a sibling after it, but stops at `top` before looking at
    // that one's siblings. From a last grandchild whose parent has a next sibling, it climbs once
    // and gives -1. The slice must lie in the subtree of `top`, or the climb would run past the
    // root.
    for (const Slice* at = &slice; at != &top; at = at->Parent, --depth_change) {
        if (at->NextSibling)
            return {.slice = at->NextSibling, .depth_change = depth_change};
    }
    return {};
}
