/*
 * Turns slice types and lookup codes into text, and type names back into types, and lists slice
 * trees in the log under these names. A lookup code is sought in the table first, then among the
 * map layer codes, and comes out as digits if neither has it. The listings walk a tree with
 * next_in_subtree and add up its depth changes to indent each line.
 */
#include "graphics/slices/slice_names.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_tree.h"

#include <array>

namespace {

// In the order of SliceKind.
constexpr std::array<std::string_view, 10> type_names{"Root", "Special", "Container", "Rectangle", "Sprite",
                                                      "Text", "Menu",    "MenuItem",  "Map",       "Grid"};

struct NamedLookup {
    int code;
    std::string_view name;
};

constexpr std::array<NamedLookup, 9> lookup_names{{
    {slice_lookup::none, ""},
    {slice_lookup::textbox_text, "textbox_text"},
    {slice_lookup::textbox_portrait, "textbox_portrait"},
    {slice_lookup::textbox_choice0, "textbox_choice0"},
    {slice_lookup::textbox_choice1, "textbox_choice1"},
    {slice_lookup::script_layer, "script_layer"},
    {slice_lookup::textbox_layer, "textbox_layer"},
    {slice_lookup::string_layer, "string_layer"},
    {slice_lookup::map_root, "maproot"},
}};

// A negative indent counts as none, since std::string would take it for an enormous length.
void log_slice(const Slice& slice, int indent) {
    debug("{}{} {}", std::string(max_int(indent, 0), ' '), SliceTypeName(&slice),
          SliceLookupCodename(&slice));
}

} // namespace

// A value outside the table gives "Unknown" and is not used as an index.
std::string_view SliceTypeNameFromType(SliceKind type) {
    const int code = static_cast<int>(type);
    return valid_index(type_names, code) ? type_names[code] : "Unknown";
}

std::string_view SliceTypeName(const Slice* slice) {
    return slice_given(slice, "SliceTypeName") ? SliceTypeNameFromType(slice->SliceType) : "<null ptr>";
}

SliceKind SliceTypeByName(std::string_view name) {
    for (int code = 0; code < size_of(type_names); ++code) {
        if (type_names[code] == name)
            return static_cast<SliceKind>(code);
    }
    debug("Unrecognized slice name \"{}\"", name);
    return SliceKind::root;
}

std::string LookupCodeName(int code) {
    for (const NamedLookup& lookup : lookup_names) {
        if (lookup.code == code)
            return std::string(lookup.name);
    }
    // These codes are computed, so they have no table entries: layer 2 has -101000 - 2 = -101002
    // and is named "map_layer2".
    for (int layer = 0; layer < max_map_layers; ++layer) {
        if (slice_lookup::map_layer(layer) == code)
            return fmt::format("map_layer{}", layer);
    }
    return std::to_string(code);
}

std::string SliceLookupCodename(const Slice* slice) {
    return slice ? LookupCodeName(slice->Lookup) : "[null]";
}

void log_slice_subtree(const Slice& top, int indent) {
    log_slice(top, indent);
    // Each change of depth is relative to the slice just left. Going to a child, to its child and
    // then back to the first child's sibling gives +1, +1 and -1.
    for (SliceStep step = next_in_subtree(top, top); step.slice; step = next_in_subtree(*step.slice, top)) {
        indent += step.depth_change;
        log_slice(*step.slice, indent);
    }
}

void SliceDebugDumpTree(const Slice* slice, int indent) {
    for (; slice; slice = slice->NextSibling)
        log_slice_subtree(*slice, indent);
}

int SliceDebugCheck() {
    debug("SliceDebugCheck not enabled");
    return 0;
}
