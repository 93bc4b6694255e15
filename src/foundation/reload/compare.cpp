/*
 * Walks two trees in step and logs where they part. Each pair is checked for name, type if strict,
 * value and number of children, and the first mismatch ends the work on that pair. Children are
 * paired by position, so a different order counts as a difference.
 */
#include "foundation/reload/compare.h"

#include "foundation/debug_log.h"
#include "foundation/reload/node_path.h"

#include <cmath>

namespace Reload {
namespace {

// Reals compare as numbers, and a NaN on either side counts as no difference. Everything else
// compares as text, so outside strict mode a node without a value equals an empty string.
bool values_differ(const Node* a, const Node* b, ValueType read_as) {
    const bool differ = read_as == ValueType::real ? std::islessgreater(GetFloat(a), GetFloat(b))
                                                   : GetString(a) != GetString(b);
    if (differ) {
        const std::string_view quote = read_as == ValueType::string ? "\"" : "";
        debug("Value of node {0} differ! {1}{2}{1} vs {1}{3}{1}", NodePath(a), quote, GetString(a),
              GetString(b));
    }
    return differ;
}

} // namespace

bool CompareNodes(Node* a, Node* b, Comparison comparison) {
    if (NodeName(a) != NodeName(b)) {
        debug("Names of nodes differ! '{}' vs '{}'", NodePath(a), NodePath(b));
        return true;
    }
    const bool strict = comparison == Comparison::strict;
    if (strict && NodeType(a) != NodeType(b)) {
        debug("Types of node {} differ! {} vs {}", NodePath(a), static_cast<int>(NodeType(a)),
              static_cast<int>(NodeType(b)));
        return true;
    }
    if (values_differ(a, b, strict ? NodeType(a) : ValueType::string))
        return true;
    if (NumChildren(a) != NumChildren(b)) {
        debug("Number of children on node {} differ! {} vs {}", NodePath(a), NumChildren(a), NumChildren(b));
        return true;
    }

    bool differ = false;
    // Testing only a is enough, as the counts are equal. The |= has no short circuit, so later
    // children are still compared and logged after a difference.
    for (a = FirstChild(a), b = FirstChild(b); a; a = NextSibling(a), b = NextSibling(b))
        differ |= CompareNodes(a, b, comparison);
    return differ;
}

} // namespace Reload
