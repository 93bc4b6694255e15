// Nodes named by paths such as "/party/slot[2]/name". An index is the child's value, not its position.
#pragma once

#include "foundation/reload/document.h"

#include <string>
#include <string_view>

namespace Reload {

// The names from the root down, the root's own included.
std::string NodePath(const Node* node);

// The path begins below the given node. A malformed path is logged; a missing node is not.
Node* NodeByPath(Node* node, std::string_view path);
Node* DocumentNodeByPath(const Document* document, std::string_view path);

} // namespace Reload
