/*
 * Writes a tree of slices into nodes and builds one from them. One list of common properties
 * serves both directions, and the type's own operations handle the rest. A slice's children are
 * the nodes under its "children" node, in order. Neither direction recurses: saving follows
 * next_in_subtree with a stack of child lists, and loading keeps a stack of the nodes still to be
 * read.
 */
#include "graphics/slices/slice_file.h"

#include "foundation/debug_log.h"
#include "foundation/reload/document_file.h"
#include "graphics/slices/slice_names.h"
#include "graphics/slices/slice_operations.h"
#include "graphics/slices/slice_properties.h"
#include "graphics/slices/slice_tree.h"

#include <vector>

using Reload::Node;

namespace {

constexpr std::string_view lookup_name = "lookup";
constexpr std::string_view type_name = "type";
constexpr std::string_view children_name = "children";

// The slice is const when saving and mutable when loading, hence the auto. The names are part of
// the saved format: after renaming one, files saved earlier would load that field as 0.
void common_properties(auto& slice, const auto& property) {
    property("x", slice.X);
    property("y", slice.Y);
    property("w", slice.Width);
    property("h", slice.Height);
    property("vis", slice.Visible);
    property("clip", slice.Clip);
    property("alignh", slice.AlignHoriz);
    property("alignv", slice.AlignVert);
    property("anchorh", slice.AnchorHoriz);
    property("anchorv", slice.AnchorVert);
    property("padt", slice.PaddingTop);
    property("padl", slice.PaddingLeft);
    property("padr", slice.PaddingRight);
    property("padb", slice.PaddingBottom);
    property("fill", slice.Fill);
    property("extra0", slice.Extra0);
    property("extra1", slice.Extra1);
    property("extra2", slice.Extra2);
}

bool both_given(const Slice* slice, const Node* node, std::string_view procedure) {
    if (!slice || !node)
        debug("{} null {} ptr", procedure, slice ? "node" : "slice");
    return slice && node;
}

void save_one_slice(const Slice& slice, Node* node) {
    if (slice.Lookup != slice_lookup::none)
        SaveProp(node, lookup_name, slice.Lookup);
    common_properties(slice, PropertyWriter{node});
    SaveProp(node, type_name, SliceTypeName(&slice));
    operations_of(slice).Save(slice, node);
}

void load_one_slice(Slice& slice, Node* node) {
    // Whatever is missing counts as 0, so a slice without "vis" is invisible.
    common_properties(slice, [](std::string_view, auto& field) { field = {}; });
    common_properties(slice, PropertyReader{node});
    slice.Lookup = LoadProp(node, lookup_name);

    const std::string type = LoadPropStr(node, type_name);
    if (type.empty()) {
        // The common fields are loaded by now and stay, while type and data remain as they were.
        // The caller still goes on to load the children.
        debug("Bad type while loading slice from node");
        return;
    }
    // The type has to change before operations_of is asked, or the old type's Load would run. The
    // new slice has no parent, as ReplaceSliceType demands, and only its type and data are taken,
    // so the size and position just loaded survive.
    ReplaceSliceType(&slice, NewSliceByType(SliceTypeByName(type)));
    operations_of(slice).Load(slice, node);
}

// The next node to become a child of the slice, or null after the last.
struct PendingChild {
    Slice* parent;
    Node* node;
};

PendingChild first_child_of(Slice* slice, Node* node) {
    return {.parent = slice, .node = Reload::FirstChild(Reload::GetChildByName(node, children_name))};
}

} // namespace

void SliceLoadFromFile(Slice* slice, std::string_view path) {
    const Reload::DocumentPtr document = Reload::LoadDocument(path);
    if (document)
        SliceLoadFromNode(slice, Reload::DocumentRoot(document.get()));
    else
        debug("Reload.LoadDocument failed in SliceLoadFromFile");
}

void SliceLoadFromNode(Slice* slice, Node* node) {
    if (!both_given(slice, node, "SliceLoadFromNode"))
        return;
    if (slice->NumChildren > 0)
        debug("SliceLoadFromNode slice already has {} children", slice->NumChildren);
    load_one_slice(*slice, node);

    std::vector<PendingChild> pending{first_child_of(slice, node)};
    while (!pending.empty()) {
        const auto [parent, child_node] = pending.back();
        if (!child_node) {
            pending.pop_back();
            continue;
        }
        // Moved on to the sibling before the child's own list is pushed, so the whole subtree of a
        // node is loaded before its next sibling. The names bound above are copies, and stay valid
        // when the push moves the vector's storage.
        pending.back().node = Reload::NextSibling(child_node);
        Slice* child = NewSlice(parent);
        load_one_slice(*child, child_node);
        pending.push_back(first_child_of(child, child_node));
    }
}

bool SliceSaveToFile(const Slice* slice, std::string_view path) {
    const Reload::DocumentPtr document = Reload::CreateDocumentWithRoot("");
    SliceSaveToNode(slice, Reload::DocumentRoot(document.get()));
    // A null slice has been logged by the call above. It gives false here, and no file is written.
    return slice && Reload::SerializeBin(path, document.get());
}

void SliceSaveToNode(const Slice* slice, Node* node) {
    if (!both_given(slice, node, "SliceSaveToNode"))
        return;
    if (const int count = Reload::NumChildren(node); count > 0)
        debug("SliceSaveToNode non-empty node has {} children", count);
    save_one_slice(*slice, node);

    std::vector<Node*> child_lists; // of the slices above the one being saved
    for (SliceStep step = next_in_subtree(*slice, *slice); step.slice;
         step = next_in_subtree(*step.slice, *slice)) {
        // At this point node still belongs to the slice saved last. A step down (1) opens a child
        // list under it, a sibling (0) erases nothing, and a climb of one level (-1) drops the
        // innermost list. From a grandchild to the top's next child, two lists become one, the
        // top's.
        if (step.depth_change > 0)
            child_lists.push_back(Reload::AppendChildNode(node, children_name));
        else
            child_lists.erase(child_lists.end() + step.depth_change, child_lists.end());
        node = Reload::AppendChildNode(child_lists.back(), "");
        save_one_slice(*step.slice, node);
    }
}
