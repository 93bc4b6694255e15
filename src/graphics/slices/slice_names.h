// The names of slice types and lookup codes, and listings of slices for the log.
#pragma once

#include "graphics/slices/slice.h"

#include <string>
#include <string_view>

// The engine's own lookup codes are negative.
namespace slice_lookup {
constexpr int none = 0;
constexpr int textbox_text = -100001;
constexpr int textbox_portrait = -100002;
constexpr int textbox_choice0 = -100003;
constexpr int textbox_choice1 = -100004;
constexpr int script_layer = -100005;
constexpr int textbox_layer = -100006;
constexpr int string_layer = -100007;
constexpr int map_root = -100008;

constexpr int map_layer(int layer) {
    return -101000 - layer;
}
} // namespace slice_lookup

std::string_view SliceTypeNameFromType(SliceKind type);
std::string_view SliceTypeName(const Slice* slice);

// Case matters. An unknown name is logged and gives the root type.
SliceKind SliceTypeByName(std::string_view name);

std::string LookupCodeName(int code);
std::string SliceLookupCodename(const Slice* slice);

// Logs a line for each slice of the subtree, indented by its depth.
void log_slice_subtree(const Slice& top, int indent);

// The same for the slice and every sibling after it.
void SliceDebugDumpTree(const Slice* slice, int indent = 0);

// Where a search for leaked slices hooks in: as a slice is made, as it is freed, and after a game has ended.
// Slices are not tracked, so the first three do nothing, and the last says so in the log and returns 0.
inline void SliceDebugRemember(const Slice* /*slice*/) {}
inline void SliceDebugForget(const Slice* /*slice*/) {}
inline void SliceDebugDump() {}
int SliceDebugCheck();
