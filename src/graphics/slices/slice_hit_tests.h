// Which slices overlap each other or a point. Invisible slices count too.
#pragma once

#include "graphics/slices/slice.h"

// These take screen positions as they stand. Slices that only touch do not collide.
bool SliceCollide(const Slice* a, const Slice* b);
bool SliceCollidePoint(const Slice* slice, int x, int y);

// Refreshes both.
bool SliceContains(Slice* outer, Slice* inner);

// Match number n, from 0, among the parent's children, or among all its descendants in drawing order.
// Each match that is passed over lowers n, so a negative n counts them. Special slices never match.
Slice* FindSliceCollision(Slice* parent, const Slice* slice, int& n, bool descend);
Slice* FindSliceAtPoint(Slice* parent, int x, int y, int& n, bool descend);
