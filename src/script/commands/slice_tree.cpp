// Commands that make and free slices, walk and rearrange their tree, and label them.
#include "graphics/slices/slice_tree.h"

#include "foundation/files.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "graphics/slices/game_slices.h"
#include "graphics/slices/slice_file.h"
#include "graphics/slices/slice_names.h"
#include "script/commands/families.h"
#include "script/commands/slice_access.h"

#include <fmt/core.h>

namespace {

// Making and freeing.

int createcontainer(int width, int height) {
    // The new slice is attached to the parent for script slices before it gets its handle, so a
    // script can find it in the tree at once.
    return create_plotslice_handle(new_script_slice(SliceKind::container, width, height));
}

int loadslicecollection(int collection) {
    // The collection number goes into the file name as it is: collection 3 is read from
    // slicetree_0_3.reld.
    const std::string file = working_lump(fmt::format("slicetree_0_{}.reld", collection));
    // This comes before the container is made, so a wrong number leaves no empty slice behind in
    // the tree.
    if (!file_exists(file)) {
        command_error(fmt::format("invalid slice collection id {}", collection), error_level::bad_operation);
        return 0;
    }
    // The loader fills a slice that already exists, so an empty container is made first and its
    // handle stands for the whole loaded collection.
    Slice* slice = new_script_slice(SliceKind::container);
    SliceLoadFromFile(slice, file);
    return create_plotslice_handle(slice);
}

void freeslice(int handle) {
    // The error level is given here instead of left to the default that the other commands in this
    // family use.
    Slice* slice = check_slice_handle(handle, error_level::warning);
    if (!slice)
        return;
    // These two kinds are refused with an error and stay in the tree. For the rest, DeleteSlice
    // gets the slice, and the script must not count on the handle afterwards.
    if (slice->SliceType == SliceKind::root || slice->SliceType == SliceKind::special)
        Scripterr(fmt::format("free slice: cannot free {} slice {}", SliceTypeName(slice), handle),
                  error_level::bad_operation);
    else
        DeleteSlice(slice);
}

// Walking.

template <Slice* Slice::*link>
int relative(int handle) {
    // The link is a template argument, so one body serves the parent, child and sibling commands.
    // A link may well be null, as NextSibling is on a last child, and it is passed to
    // ensure_plotslice_handle like that.
    const Slice* slice = check_slice_handle(handle);
    return slice ? ensure_plotslice_handle(slice->*link) : 0;
}

// Children count from 0, and the walk starts at the first child: index 2 follows NextSibling
// twice. An index past the end runs the walk off the list and leaves a null child.
int childbyindex(int handle, int index) {
    const Slice* slice = check_slice_handle(handle);
    // Without the test for a negative index the loop below would not run at all, and the first
    // child would be the answer.
    if (!slice || index < 0)
        return 0;
    Slice* child = slice->FirstChild;
    for (; child && index > 0; --index)
        child = child->NextSibling;
    return ensure_plotslice_handle(child);
}

int lookupslice(int code, int start_handle) {
    // Handle 0 stands for the whole tree and is not checked, so no error is reported for it.
    // Another handle limits the search to what LookupSliceFrom reaches from that slice.
    Slice* start = start_handle == 0 ? SliceTreeRoot.get() : check_slice_handle(start_handle);
    return ensure_plotslice_handle(LookupSliceFrom(code, start));
}

// Rearranging.

void setparent(int handle, int parent_handle) {
    // Both handles are looked up before either is tested, so a script with two bad handles hears
    // of both.
    Slice* slice = check_slice_handle(handle);
    Slice* parent = check_slice_handle(parent_handle);
    if (slice && parent)
        SetSliceParent(slice, parent);
}

// False means either that the lineage doesn't hold or that a handle was bad; the script can't tell
// these apart from the result alone.
bool checkparentage(int handle, int parent_handle) {
    const Slice* slice = check_slice_handle(handle);
    const Slice* parent = check_slice_handle(parent_handle);
    return slice && parent && VerifySliceLineage(slice, parent);
}

// Giving the slice the parent it already has is not idle: SetSliceParent puts it last among the
// children, and the last child is in front. A change to that order would break this command and
// movesliceabove.
void slicetofront(int handle) {
    if (Slice* slice = check_slice_handle(handle))
        SetSliceParent(slice, slice->Parent);
}

void slicetoback(int handle) {
    Slice* slice = check_slice_handle(handle);
    if (!slice)
        return;
    // The parent is needed to find the present first child. If there is a parent, it has at least
    // this one child, so FirstChild is not null.
    if (slice->Parent)
        InsertSliceBefore(slice->Parent->FirstChild, slice);
    else
        Scripterr("slice to back: invalid on root slice", error_level::bad_operation);
}

// Below means earlier in the order of siblings, so the slice goes directly before the other one.
// They need not have the same parent at the start.
void moveslicebelow(int handle, int other_handle) {
    Slice* slice = check_slice_handle(handle);
    Slice* other = check_slice_handle(other_handle);
    if (!slice || !other)
        return;
    // A slice can't be its own neighbour: inserting it before itself would ask for a place that
    // depends on the slice being moved.
    if (slice == other)
        Scripterr("moveslicebelow: tried to move a slice below itself", error_level::warning);
    else
        InsertSliceBefore(other, slice);
}

// Above means directly after the other slice. The tree is only asked to insert before something,
// so the place is found through the next sibling. With children A, B, C, moving C above A inserts
// it before B and gives A, C, B. If the other slice is the last child there is nothing to insert
// before, and joining its parent puts the slice at the end.
void movesliceabove(int handle, int other_handle) {
    Slice* slice = check_slice_handle(handle);
    Slice* other = check_slice_handle(other_handle);
    if (!slice || !other)
        return;
    if (slice == other)
        Scripterr("movesliceabove: tried to move a slice above itself", error_level::warning);
    else if (other->NextSibling)
        InsertSliceBefore(other->NextSibling, slice);
    else if (other->Parent)
        SetSliceParent(slice, other->Parent);
    else
        Scripterr("movesliceabove: Root shouldn't have siblings", error_level::bad_operation);
}

void sortchildren(int handle, bool wipe) {
    if (Slice* slice = check_slice_handle(handle))
        CustomSortChildSlices(slice, wipe);
}

void ysortchildren(int handle) {
    if (Slice* slice = check_slice_handle(handle))
        YSortChildSlices(slice);
}

// Labels.

void setslicelookup(int handle, int code) {
    Slice* slice = check_slice_handle(handle);
    if (!slice)
        return;
    // Negative codes are closed to scripts in both directions: -5 can't be given to a slice, and a
    // slice that has -5 can't be given 7 instead. Code 0 is allowed and so can replace a script's
    // own label.
    if (code < 0)
        command_error("can't set special lookup codes.", error_level::bad_operation);
    else if (slice->Lookup < 0)
        command_error("can't modify special lookup codes.", error_level::bad_operation);
    else
        slice->Lookup = code;
}

// Null for a bad handle, which is reported, and for a bad index, which is not.
int* extra_word(int handle, int index) {
    // The array turns a script's index into a field, so index 1 is Extra1. The range check follows
    // the array's size, and another extra needs only another entry here.
    static constexpr std::array extras = {&Slice::Extra0, &Slice::Extra1, &Slice::Extra2};

    Slice* slice = check_slice_handle(handle);
    // The result points into the slice itself and lasts no longer than the slice does. The callers
    // use it at once and don't keep it.
    return slice && valid_index(extras, index) ? &(slice->*extras[index]) : nullptr;
}

// The answer is 0 when there is no such word, the same as for a word that holds 0.
int getsliceextra(int handle, int index) {
    const int* extra = extra_word(handle, index);
    return extra ? *extra : 0;
}

void setsliceextra(int handle, int index, int value) {
    if (int* extra = extra_word(handle, index))
        *extra = value;
}

// The command slicehandlevalid uses slice_of_handle and not check_slice_handle, because a script
// that asks whether a handle is good may well hold a bad one. The child count is read from
// NumChildren without walking the list.
constexpr Command commands[] = {
    command<createcontainer>("createcontainer"),
    command<loadslicecollection>("loadslicecollection"),
    command<freeslice>("freeslice"),
    command<slice_is<SliceKind::container>>("sliceiscontainer"),
    command("slicehandlevalid", [](int handle) { return slice_of_handle(handle) != nullptr; }),

    command("spritelayer", [] { return ensure_plotslice_handle(ScriptLayerSlice); }),
    command<relative<&Slice::Parent>>("parentslice"),
    command<relative<&Slice::FirstChild>>("firstchild"),
    command<relative<&Slice::FinalChild>>("lastchild"),
    command<relative<&Slice::NextSibling>>("nextsibling"),
    command<relative<&Slice::PrevSibling>>("previoussibling"),
    command<get_slice_field<&Slice::NumChildren>>("childcount"),
    command<childbyindex>("childbyindex"),
    command<lookupslice>("lookupslice"),

    command<setparent>("setparent"),
    command<checkparentage>("checkparentage"),
    command<slicetofront>("slicetofront"),
    command<slicetoback>("slicetoback"),
    command<moveslicebelow>("moveslicebelow"),
    command<movesliceabove>("movesliceabove"),
    command<get_slice_field<&Slice::SortOrder>>("getsortorder"),
    command<set_slice_field<&Slice::SortOrder>>("setsortorder"),
    command<sortchildren>("sortchildren"),
    command<ysortchildren>("ysortchildren"),

    command<get_slice_field<&Slice::Lookup>>("getslicelookup"),
    command<setslicelookup>("setslicelookup"),
    command<getsliceextra>("getsliceextra"),
    command<setsliceextra>("setsliceextra"),
};

} // namespace

CommandFamily slice_tree_commands() {
    return commands;
}
