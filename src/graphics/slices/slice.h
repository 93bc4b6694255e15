// A slice is one element of the tree that the screen is composed from. Here it is made and deleted.
// Every function on slices accepts null. No walk recurses, since scripts can build trees of any depth.
#pragma once

#include "graphics/slices/slice_data.h"

#include <cstdint>
#include <memory>

struct Slice;

// A pointer to keep across ticks. It owns nothing, and becomes null when its slice is deleted.
class SliceRef {
public:
    SliceRef() = default;
    SliceRef(Slice* slice);

    Slice* get() const { return target ? *target : nullptr; }
    operator Slice*() const { return get(); }
    Slice* operator->() const { return get(); }

private:
    std::shared_ptr<Slice*> target;
};

enum class SliceKind { root, special, container, rectangle, sprite, text, menu, menu_item, map, grid };

// A point along a width or a height. Scripts and files may store any other number too.
enum class SliceEdge { left = 0, top = 0, center = 1, right = 2, bottom = 2 };

enum class SliceAttachment { slice, screen };

struct Slice {
    // Only the functions of slice_tree.h change these. A slice owns its children; later ones are in front.
    Slice* Parent = nullptr;
    Slice* FirstChild = nullptr;
    Slice* FinalChild = nullptr;
    Slice* NextSibling = nullptr;
    Slice* PrevSibling = nullptr;
    int NumChildren = 0;

    int X = 0, Y = 0;             // from the alignment point of its box to its own anchor
    int ScreenX = 0, ScreenY = 0; // the top-left corner, as of the last drawing or refresh
    int Width = 0, Height = 0;
    SliceEdge AlignHoriz = SliceEdge::left, AlignVert = SliceEdge::top;
    SliceEdge AnchorHoriz = SliceEdge::left, AnchorVert = SliceEdge::top;
    int PaddingTop = 0, PaddingLeft = 0, PaddingRight = 0, PaddingBottom = 0;
    bool Visible = true;
    bool Clip = false; // Its children are cut to its padded box.
    bool Fill = false; // It takes the whole padded box that it is placed in.

    // The box that it is placed in is AttachSlice, else its parent, else the screen.
    SliceAttachment AttachMode = SliceAttachment::slice;
    SliceRef AttachSlice;

    int TableSlot = 0; // its script handle, or 0
    int Lookup = 0;
    int SortOrder = 0;
    int Extra0 = 0, Extra1 = 0, Extra2 = 0; // free for scripts

    SliceKind SliceType = SliceKind::special;
    SliceTypeData SliceData;

    std::uint64_t identity = 0;         // a serial number, for messages
    std::shared_ptr<Slice*> ref_target; // shared with every SliceRef to it
};

// The data of the slice's type, or null if the slice is null or of another type.
template <typename Data>
Data* slice_data(Slice* slice) {
    return slice ? std::get_if<Data>(&slice->SliceData) : nullptr;
}

template <typename Data>
const Data* slice_data(const Slice* slice) {
    return slice ? std::get_if<Data>(&slice->SliceData) : nullptr;
}

// A new slice is its parent's last child. One without a parent belongs to the caller.
Slice* NewSlice(Slice* parent);
Slice* NewSliceByType(SliceKind type, Slice* parent = nullptr, int lookup = 0);

// Deletes the whole subtree, releasing its script handles. A non-zero indent lists it in the log.
void DeleteSlice(Slice* slice, int debug_indent = 0);
void DeleteSliceChildren(Slice* slice);

struct SliceDeleter {
    void operator()(Slice* slice) const { DeleteSlice(slice); }
};

// Owns the root of a private tree, which scripts cannot reach.
using OwnedSlice = std::unique_ptr<Slice, SliceDeleter>;

// Gives a slice the type and data of an orphan, and deletes the orphan. All else about the slice stays.
void ReplaceSliceType(Slice* slice, Slice* donor);

// The copy is an orphan. Handles, sort keys, extra words and attachments are not copied.
Slice* CloneSliceTree(const Slice* slice);
