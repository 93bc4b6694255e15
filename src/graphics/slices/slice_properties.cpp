/*
 * Reads and writes single named values below a Reload node, once it is clear that there is a node.
 * Without one the call is logged under its procedure's name, a save does nothing and a load gives
 * its fallback.
 */
#include "graphics/slices/slice_properties.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"

namespace {

bool node_given(const Reload::Node* node, std::string_view procedure) {
    if (!node)
        debug("{} null node ptr", procedure);
    return node != nullptr;
}

} // namespace

void SaveProp(Reload::Node* node, std::string_view name, int value) {
    if (node_given(node, "SaveProp"))
        Reload::SetChildNodeInt(node, name, value);
}

void SaveProp(Reload::Node* node, std::string_view name, std::string_view text) {
    if (node_given(node, "SaveProp"))
        Reload::SetChildNodeStr(node, name, text);
}

// A stored 4294967301, which is 2^32 + 5, is read as 5. PropertyReader passes the field's present
// value as the fallback, so a null node leaves the field alone too.
int LoadProp(Reload::Node* node, std::string_view name, int fallback) {
    return node_given(node, "LoadProp") ? wrap_to_int32(Reload::GetChildNodeInt(node, name, fallback))
                                        : fallback;
}

bool LoadPropBool(Reload::Node* node, std::string_view name, bool fallback) {
    return node_given(node, "LoadPropBool") ? Reload::GetChildNodeBool(node, name, fallback) : fallback;
}

std::string LoadPropStr(Reload::Node* node, std::string_view name, std::string_view fallback) {
    return node_given(node, "LoadPropStr") ? Reload::GetChildNodeStr(node, name, fallback)
                                           : std::string(fallback);
}
