/*
 * Makes, copies, retypes and frees slices. Each way of making one goes through NewSlice, which
 * numbers it and links it under its parent; kind and data are filled in afterwards. Deletion goes
 * over the subtree twice, first to release script handles while the links are whole, then to free
 * from the leaves up. Behaviour that differs by type is found through operations_of, which goes by
 * the data a slice holds, not by its SliceType.
 */
#include "graphics/slices/slice.h"

#include "foundation/debug_log.h"
#include "graphics/hooks.h"
#include "graphics/pages.h"
#include "graphics/slices/grid_slice.h"
#include "graphics/slices/map_slice.h"
#include "graphics/slices/menu_slice.h"
#include "graphics/slices/rectangle_slice.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_names.h"
#include "graphics/slices/slice_operations.h"
#include "graphics/slices/slice_tree.h"
#include "graphics/slices/sprite_slice.h"
#include "graphics/slices/text_slice.h"

#include <array>
#include <utility>

namespace {

// Raised before use, so identities start at 1, and a 0 in the mismatch message below means an
// empty handle entry.
std::uint64_t slices_made = 0;

constexpr SliceOperations no_operations;

// In the order of SliceTypeData.
constexpr std::array<const SliceOperations*, std::variant_size_v<SliceTypeData>> operations_by_data{
    &no_operations,        &rectangle_slice_operations, &text_slice_operations, &sprite_slice_operations,
    &map_slice_operations, &grid_slice_operations,      &menu_slice_operations, &menu_item_slice_operations,
};

Slice* new_root_slice(Slice* parent) {
    Slice* root = new_typed_slice(parent, SliceKind::root, {});
    // This makes the screen the root's box even when the root has a parent.
    root->AttachMode = SliceAttachment::screen;
    root->Width = screen_width;
    root->Height = screen_height;
    return root;
}

Slice* new_default_slice(SliceKind type, Slice* parent) {
    switch (type) {
    case SliceKind::root:
        return new_root_slice(parent);
    case SliceKind::special:
    case SliceKind::container:
        return new_typed_slice(parent, type, {});
    case SliceKind::rectangle:
        return NewRectangleSlice(parent);
    case SliceKind::sprite:
        return NewSpriteSlice(parent);
    case SliceKind::text:
        return NewTextSlice(parent);
    case SliceKind::menu:
        return NewMenuSlice(parent);
    case SliceKind::menu_item:
        return NewMenuItemSlice(parent);
    case SliceKind::map:
        return NewMapSlice(parent);
    case SliceKind::grid:
        return NewGridSlice(parent);
    }
    // Reached when a number outside the enumeration was cast to SliceKind. The caller still gets a
    // plain slice, not null.
    debug("NewSliceByType: Warning! type {} is invalid", static_cast<int>(type));
    return NewSlice(parent);
}

void release_script_handle(Slice& slice) {
    const int handle = std::exchange(slice.TableSlot, 0);
    if (handle <= 0)
        return;
    Slice** entry = graphics_hooks.slice_handle_entry(handle);
    if (!entry) {
        report_slice_fault(
            fmt::format("DeleteSlice: TableSlot for {} is invalid: {}", slice.identity, handle));
    } else if (*entry != &slice) {
        // The entry is empty or holds another slice. It is left alone, since clearing it would cut
        // that slice off from its handle.
        report_slice_fault(fmt::format("DeleteSlice: TableSlot mismatch! Slice {} slot is {} which has {}",
                                       slice.identity, handle, *entry ? (*entry)->identity : 0));
    } else {
        *entry = nullptr;
        graphics_hooks.slice_handle_freed(handle);
    }
}

// The owner frees the slice on return, after it has been unlinked. Nulling the shared pointer
// makes each SliceRef to it read null, and that pointer outlives the slice for as long as a
// SliceRef holds it.
void free_childless_slice(Slice* slice) {
    const std::unique_ptr<Slice> owner(slice);
    OrphanSlice(slice);
    SliceDebugForget(slice);
    if (slice->ref_target)
        *slice->ref_target = nullptr;
}

// Starts from a new slice of the same kind, so a common field that is not named here keeps that
// kind's default. There are three loops because a braced list of member pointers must be of one
// type.
Slice* clone_one_slice(const Slice& source) {
    Slice* copy = NewSliceByType(source.SliceType, nullptr, source.Lookup);
    for (const auto field : {&Slice::X, &Slice::Y, &Slice::Width, &Slice::Height, &Slice::PaddingTop,
                             &Slice::PaddingLeft, &Slice::PaddingRight, &Slice::PaddingBottom})
        copy->*field = source.*field;
    for (const auto field : {&Slice::AlignHoriz, &Slice::AlignVert, &Slice::AnchorHoriz, &Slice::AnchorVert})
        copy->*field = source.*field;
    for (const auto field : {&Slice::Visible, &Slice::Clip, &Slice::Fill})
        copy->*field = source.*field;
    operations_of(source).Clone(source, *copy);
    return copy;
}

} // namespace

SliceRef::SliceRef(Slice* slice) {
    if (!slice)
        return;
    if (!slice->ref_target)
        slice->ref_target = std::make_shared<Slice*>(slice);
    target = slice->ref_target;
}

// The index is the position in the variant. A type added there without a table entry would still
// compile, but leave a null pointer to be dereferenced here.
const SliceOperations& operations_of(const Slice& slice) {
    return *operations_by_data[slice.SliceData.index()];
}

Slice* new_typed_slice(Slice* parent, SliceKind type, SliceTypeData data) {
    Slice* slice = NewSlice(parent);
    slice->SliceType = type;
    slice->SliceData = std::move(data);
    return slice;
}

Slice* NewSlice(Slice* parent) {
    Slice* slice = std::make_unique<Slice>().release();
    slice->identity = ++slices_made;
    SliceDebugRemember(slice);
    SetSliceParent(slice, parent);
    return slice;
}

Slice* NewSliceByType(SliceKind type, Slice* parent, int lookup) {
    Slice* slice = new_default_slice(type, parent);
    slice->Lookup = lookup;
    return slice;
}

void DeleteSlice(Slice* slice, int debug_indent) {
    if (!slice)
        return;
    // Indents of 1 and -1 both list from level 0, and 3 lists from level 2.
    if (debug_indent > 0 || debug_indent == -1)
        log_slice_subtree(*slice, debug_indent == -1 ? 0 : debug_indent - 1);
    for (Slice* each = slice; each; each = next_in_subtree(*each, *slice).slice)
        release_script_handle(*each);

    // From the leaves up. Cut off from its parent, the top is where the climb ends.
    OrphanSlice(slice);
    while (slice) {
        while (slice->FirstChild)
            slice = slice->FirstChild;
        // The parent is read before the call unlinks the slice. The loop then goes down into the
        // parent's next child, or frees the parent if none is left.
        free_childless_slice(std::exchange(slice, slice->Parent));
    }
}

void DeleteSliceChildren(Slice* slice) {
    if (!slice_given(slice, "DeleteSliceChildren"))
        return;
    while (slice->FirstChild)
        DeleteSlice(slice->FirstChild);
}

void ReplaceSliceType(Slice* slice, Slice* donor) {
    if (!slice_given(slice, "ReplaceSliceType") || !slice_given(donor, "ReplaceSliceType newsl"))
        return;
    // The donor is about to be deleted, so it must not be part of a tree. A refused donor stays
    // with the caller.
    if (donor->Parent) {
        debug("ReplaceSliceType: Only works with orphaned slices");
        return;
    }
    slice->SliceType = donor->SliceType;
    slice->SliceData = std::move(donor->SliceData);
    DeleteSlice(donor);
}

Slice* CloneSliceTree(const Slice* slice) {
    if (!slice)
        return nullptr;
    Slice* top = clone_one_slice(*slice);
    Slice* latest = top;
    for (SliceStep step = next_in_subtree(*slice, *slice); step.slice;
         step = next_in_subtree(*step.slice, *slice)) {
        Slice* parent = latest;
        // Climbs from the last copy to the new copy's parent, 1 - depth_change times. A first
        // child (1) climbs 0 times and goes under the last copy, a sibling (0) climbs once, and a
        // step from a grandchild to the top's next child (-1) climbs twice, to the top.
        for (int level = step.depth_change; level < 1; ++level)
            parent = parent->Parent;
        latest = clone_one_slice(*step.slice);
        SetSliceParent(latest, parent);
    }
    return top;
}
