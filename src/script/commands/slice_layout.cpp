// Commands that place, size and show slices of any type, and ask which of them overlap.
#include "graphics/slices/slice_layout.h"

#include "foundation/numbers.h"
#include "graphics/slices/slice_hit_tests.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/commands/slice_access.h"

namespace {

// Size.

template <int Slice::*length>
void resize(int handle, int value) {
    // A size can't be set while the slice refuses it for filling its parent, but fillparent passes
    // WhileFilling::allowed: the command that turns filling off must still get at a slice that
    // fills.
    if (Slice* slice = check_resizeable_slice_handle(handle, WhileFilling::refused))
        slice->*length = value;
}

void fillparent(int handle, bool fill) {
    if (Slice* slice = check_resizeable_slice_handle(handle, WhileFilling::allowed))
        slice->Fill = fill;
}

// Position.

struct Axis {
    // These are pointers to members and functions, so an Axis names what to use but holds no
    // slice. The slice comes later, as in slice->*axis.position, and one template then serves both
    // x and y.
    int Slice::*position;
    int Slice::*screen_position;
    int (*anchor)(const Slice*);
    int (*edge)(const Slice*, SliceEdge);
};

// A template can take these by reference only because they have static storage. Each use as an
// argument makes a separate plain function, which is what the command table needs.
constexpr Axis across{&Slice::X, &Slice::ScreenX, SliceXAnchor, SliceEdgeX};
constexpr Axis down{&Slice::Y, &Slice::ScreenY, SliceYAnchor, SliceEdgeY};

void placesprite(int handle, int x, int y) {
    if (Slice* slice = check_slice_handle(handle)) {
        slice->X = x;
        slice->Y = y;
    }
}

// The slice with its screen position up to date, or null after reporting a bad handle.
Slice* placed_slice(int handle) {
    Slice* slice = check_slice_handle(handle);
    // A moved slice or ancestor can leave ScreenX and ScreenY out of date, so commands that work
    // in screen coordinates come through here first.
    if (slice)
        RefreshSliceScreenPos(slice);
    return slice;
}

// The stored screen position is moved on by the anchor's offset. With ScreenX 40 and an anchor
// offset of 8, slicescreenx gives 48.
template <const Axis& axis>
int anchor_on_screen(int handle) {
    const Slice* slice = placed_slice(handle);
    return slice ? wrapping_add(slice->*axis.screen_position, axis.anchor(slice)) : 0;
}

// One range serves both axes. It must pass before a script's number is cast to SliceEdge in
// anchor_to_edge.
bool check_edge(int edge) {
    return script_arg_check(edge, static_cast<int>(SliceEdge::left), static_cast<int>(SliceEdge::right),
                            "edge");
}

// The signed distance from the anchor to the edge. Both offsets are measured on the slice itself,
// so its position plays no part: an edge at 0 and an anchor at 10 give -10.
int anchor_to_edge(const Slice* slice, const Axis& axis, int edge) {
    return wrapping_sub(axis.edge(slice, static_cast<SliceEdge>(edge)), axis.anchor(slice));
}

template <const Axis& axis>
int get_edge(int handle, int edge) {
    const Slice* slice = check_slice_handle(handle);
    // The handle is tested first, so a bad one stops the command before the edge is looked at. The
    // 0 for an error looks the same as an edge that lies at 0.
    if (!slice || !check_edge(edge))
        return 0;
    return wrapping_add(slice->*axis.position, anchor_to_edge(slice, axis, edge));
}

// The inverse of get_edge, which adds the distance that is taken off here. With an edge offset of
// 20 and an anchor offset of 10, putting that edge at 110 sets the position to 100, and get_edge
// then gives 110 again.
template <const Axis& axis>
void set_edge(int handle, int edge, int value) {
    if (Slice* slice = check_slice_handle(handle); slice && check_edge(edge))
        slice->*axis.position = wrapping_sub(value, anchor_to_edge(slice, axis, edge));
}

void clampslice(int handle, int outer_handle) {
    Slice* slice = check_slice_handle(handle);
    Slice* outer = check_slice_handle(outer_handle);
    // SliceClamp takes the outer slice first, the reverse of the command's own order.
    if (slice && outer)
        SliceClamp(outer, slice);
}

// Overlaps.

bool slicecollidepoint(int handle, int x, int y) {
    // The null of a bad handle is passed on, so this relies on SliceCollidePoint to deal with it.
    // The point is in screen coordinates, hence the refresh.
    return SliceCollidePoint(placed_slice(handle), x, y);
}

// Both slices are brought up to date before they are compared; with one stale position the answer
// would describe an earlier layout.
bool slicecollide(int handle, int other_handle) {
    const Slice* slice = placed_slice(handle);
    const Slice* other = placed_slice(other_handle);
    return SliceCollide(slice, other);
}

bool slicecontains(int handle, int inner_handle) {
    // Plain handle checks are used here, so this command does no refresh of its own before it
    // calls SliceContains.
    Slice* slice = check_slice_handle(handle);
    Slice* inner = check_slice_handle(inner_handle);
    return SliceContains(slice, inner);
}

// The handle of the search's match number n or, for a negative n, the number of its matches.
int match_or_count(int n, const auto& search) {
    // The search takes its number by reference and counts it down at each match, so n is the
    // number of matches to skip: 0 gives the first match and 2 the third.
    if (n >= 0)
        return ensure_plotslice_handle(search(n));
    // Starting below zero, the countdown never meets 0, so the search passes over each match and
    // runs to the end. Three matches take it from -1 to -4, and -1 - -4 is 3. Without a match it
    // stays at -1, which gives 0.
    int countdown = -1;
    search(countdown);
    return -1 - countdown;
}

int sliceatpixel(int handle, int x, int y, int n, bool descend) {
    Slice* parent = placed_slice(handle);
    if (!parent)
        return 0;
    // The lambda's reference parameter lets match_or_count read back what the search did to the
    // count.
    return match_or_count(n, [&](int& skip) { return FindSliceAtPoint(parent, x, y, skip, descend); });
}

int findcollidingslice(int handle, int other_handle, int n, bool descend) {
    Slice* parent = placed_slice(handle);
    const Slice* other = placed_slice(other_handle);
    if (!parent || !other)
        return 0;
    return match_or_count(n, [&](int& skip) { return FindSliceCollision(parent, other, skip, descend); });
}

// Fields without rules go straight to the shared getters and setters. The sizes and the fill flag
// have setters of their own because of the resize check. Two names, setslicevisible and
// setspritevisible, lead to the same handler.
constexpr Command commands[] = {
    command<get_slice_field<&Slice::Width>>("slicewidth"),
    command<get_slice_field<&Slice::Height>>("sliceheight"),
    command<resize<&Slice::Width>>("setslicewidth"),
    command<resize<&Slice::Height>>("setsliceheight"),
    command<get_slice_field<&Slice::Fill>>("isfillingparent"),
    command<fillparent>("fillparent"),

    command<get_slice_field<&Slice::X>>("slicex"),
    command<get_slice_field<&Slice::Y>>("slicey"),
    command<set_slice_field<&Slice::X>>("setslicex"),
    command<set_slice_field<&Slice::Y>>("setslicey"),
    command<placesprite>("placesprite"),
    command<anchor_on_screen<across>>("slicescreenx"),
    command<anchor_on_screen<down>>("slicescreeny"),
    command<get_edge<across>>("sliceedgex"),
    command<get_edge<down>>("sliceedgey"),
    command<set_edge<across>>("setsliceedgex"),
    command<set_edge<down>>("setsliceedgey"),
    command<clampslice>("clampslice"),

    command<set_slice_field<&Slice::AlignHoriz>>("sethorizalign"),
    command<set_slice_field<&Slice::AlignVert>>("setvertalign"),
    command<set_slice_field<&Slice::AnchorHoriz>>("sethorizanchor"),
    command<set_slice_field<&Slice::AnchorVert>>("setvertanchor"),

    command<get_slice_field<&Slice::PaddingTop>>("gettoppadding"),
    command<set_slice_field<&Slice::PaddingTop>>("settoppadding"),
    command<get_slice_field<&Slice::PaddingLeft>>("getleftpadding"),
    command<set_slice_field<&Slice::PaddingLeft>>("setleftpadding"),
    command<get_slice_field<&Slice::PaddingBottom>>("getbottompadding"),
    command<set_slice_field<&Slice::PaddingBottom>>("setbottompadding"),
    command<get_slice_field<&Slice::PaddingRight>>("getrightpadding"),
    command<set_slice_field<&Slice::PaddingRight>>("setrightpadding"),

    command<get_slice_field<&Slice::Visible>>("getslicevisible"),
    command<set_slice_field<&Slice::Visible>>("setslicevisible"),
    command<set_slice_field<&Slice::Visible>>("setspritevisible"),
    command<get_slice_field<&Slice::Clip>>("getsliceclip"),
    command<set_slice_field<&Slice::Clip>>("setsliceclip"),

    command<slicecollidepoint>("slicecollidepoint"),
    command<slicecollide>("slicecollide"),
    command<slicecontains>("slicecontains"),
    command<sliceatpixel>("sliceatpixel"),
    command<findcollidingslice>("findcollidingslice"),
};

} // namespace

CommandFamily slice_layout_commands() {
    // The table has static storage and outlives this call, so the family may refer to it.
    return commands;
}
