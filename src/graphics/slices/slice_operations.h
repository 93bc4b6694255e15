// What differs between the types of slice. Each operation is given slices that hold its type's data.
#pragma once

#include "graphics/slices/slice.h"

namespace Reload {
struct Node;
}

struct SliceOperations {
    // x, y is where the slice's corner lies on this page, which may show only a part of the screen.
    void (*Draw)(Slice& slice, int x, int y, int page) = [](Slice&, int, int, int) {};

    // These three concern only the data of the type. Clone and Load start from a new slice's data.
    void (*Clone)(const Slice& source, Slice& copy) = [](const Slice&, Slice&) {};
    void (*Save)(const Slice& slice, Reload::Node* node) = [](const Slice&, Reload::Node*) {};
    void (*Load)(Slice& slice, Reload::Node* node) = [](Slice&, Reload::Node*) {};
};

extern const SliceOperations rectangle_slice_operations;
extern const SliceOperations text_slice_operations;
extern const SliceOperations sprite_slice_operations;
extern const SliceOperations map_slice_operations;
extern const SliceOperations grid_slice_operations;
extern const SliceOperations menu_slice_operations;
extern const SliceOperations menu_item_slice_operations;

const SliceOperations& operations_of(const Slice& slice);

// What the constructors of all types share.
Slice* new_typed_slice(Slice* parent, SliceKind type, SliceTypeData data);
