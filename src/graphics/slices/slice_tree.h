// Moving, ordering, walking and finding slices. A move that would make a cycle is a script error.
#pragma once

#include "graphics/slices/slice.h"

#include <span>

// A slice takes its subtree with it.
void OrphanSlice(Slice* slice);
void SetSliceParent(Slice* slice, Slice* parent);
void InsertSliceBefore(Slice* slice, Slice* inserted);
void SwapSiblingSlices(Slice* a, Slice* b);

// A pair for reordering: the children go out as orphans into an array of NumChildren entries, and come back
// from it.
void UnlinkChildren(Slice* parent, std::span<Slice*> children);
void RelinkChildren(Slice* parent, std::span<Slice* const> children);

// Equal keys keep their order. Wiping sets every child's SortOrder to 0 afterwards.
void YSortChildSlices(Slice* parent);
void CustomSortChildSlices(Slice* parent, bool wipe);

Slice* LastChild(const Slice* slice);
int IndexAmongSiblings(const Slice* slice);

// True when the slice may become a child of the parent.
bool VerifySliceLineage(const Slice* slice, const Slice* parent);

// The first match in drawing order, starting with `start` itself. Code 0 matches nothing.
Slice* LookupSliceFrom(int code, Slice* start);

// One step of a walk over a subtree in drawing order. It ends with a null slice.
struct SliceStep {
    Slice* slice = nullptr;
    int depth_change = 0; // 1 for a child, 0 for a sibling, negative after climbing
};

SliceStep next_in_subtree(const Slice& slice, const Slice& top);
