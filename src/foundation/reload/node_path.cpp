/*
 * Turns a node into a path by climbing to the root, and a path into a node by going down one
 * segment at a time. The two are not inverses: NodePath begins with the root's own name and writes
 * no indexes, while the first segment given to NodeByPath names a child of the starting node.
 */
#include "foundation/reload/node_path.h"

#include "foundation/debug_log.h"
#include "foundation/strings.h"

namespace Reload {
namespace {

constexpr auto nowhere = std::string_view::npos;

Node* child_with_value(Node* node, std::string_view name, int value) {
    Node* child = FirstChild(node, name);
    while (child && GetInteger(child) != value)
        child = NextSibling(child, name);
    return child;
}

// A segment is "name" or "name[index]".
Node* follow_segment(Node* node, std::string_view segment) {
    const std::size_t open = segment.find('[');
    if (open == nowhere)
        return GetChildByName(node, segment);

    const std::size_t close = segment.find(']');
    if (close == nowhere) {
        debug("malformed path index {}", segment);
        return nullptr;
    }
    const std::string_view digits = close > open ? segment.substr(open + 1, close - open - 1) : "";
    const int index = parse_leading_int(digits);
    // Writing the number back and comparing rejects an index that is empty or not in its plain
    // form: "02" and "2x" fail, as 2 is written "2".
    if (std::to_string(index) != digits) {
        debug("malformed path index{}", segment);
        return nullptr;
    }
    return child_with_value(node, segment.substr(0, open), index);
}

} // namespace

std::string NodePath(const Node* node) {
    return node ? NodePath(NodeParent(node)) + "/" + NodeName(node) : "";
}

Node* NodeByPath(Node* node, std::string_view path) {
    if (!node || path.empty())
        return nullptr;
    if (!path.starts_with('/')) {
        debug("malformed path segment {}", path);
        return nullptr;
    }
    path.remove_prefix(1);
    const std::size_t rest = path.find('/');
    Node* child = follow_segment(node, path.substr(0, rest));
    // A missing child goes on as null, which ends the search without a log entry.
    return rest == nowhere ? child : NodeByPath(child, path.substr(rest));
}

Node* DocumentNodeByPath(const Document* document, std::string_view path) {
    return NodeByPath(DocumentRoot(document), path);
}

} // namespace Reload
