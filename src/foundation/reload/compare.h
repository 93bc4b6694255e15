// The differences between two trees.
#pragma once

#include "foundation/reload/document.h"

namespace Reload {

enum class Comparison {
    as_text, // the integer 5 equals the string "5"
    strict,
};

// True when the trees differ. The differences go to the log.
bool CompareNodes(Node* a, Node* b, Comparison comparison);

} // namespace Reload
