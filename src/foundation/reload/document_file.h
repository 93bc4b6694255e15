// RELOAD documents on disk.
#pragma once

#include "foundation/reload/document.h"

#include <string_view>

namespace Reload {

// No node of a file has more ancestors than this, so a loaded tree is safe to walk by recursion.
constexpr int max_depth = 1000;

enum class Loading {
    // The file stays open and children are read when first asked for. Damage shows only then: it is
    // logged, and the damaged node and its later siblings are missing.
    delayed,
    // All is read at once, and a file with damage anywhere gives no document.
    immediate,
};

// Null, with the reason in the log, on failure. A loaded document always has a root.
DocumentPtr LoadDocument(std::string_view path, Loading loading = Loading::delayed);

// Reads the children of a delayed node, as every procedure that looks at children does by itself.
bool LoadNodeChildren(Node* node);

// Replaces the file in one step. False, with the reason in the log, means that the old file still
// stands. A document that has lost nodes to damage is refused.
[[nodiscard]] bool SerializeBin(std::string_view path, Document* document);

} // namespace Reload
