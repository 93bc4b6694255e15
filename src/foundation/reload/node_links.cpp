// Following and changing the links between nodes.
#include "foundation/debug_log.h"
#include "foundation/reload/document_file.h"
#include "foundation/reload/tree.h"

namespace Reload {
namespace {

// The first match on the way from `node` along one kind of link.
Node* first_named(Node* node, Node* Node::*link, NameFilter name) {
    while (node && name && name_of(*node) != *name)
        node = node->*link;
    return node;
}

// The lineage test also rejects a null child, so it must come before the look at the child's
// document. Without it a node could end up below itself, and walks up the parents would never
// finish.
bool can_adopt(const Node& parent, const Node* child) {
    return VerifyNodeLineage(child, &parent) && child->document == parent.document;
}

// A node that already shares the sibling's parent is refused, so AddSiblingAfter and
// AddSiblingBefore do not reorder children, and the `next` they pass to move_node is never the
// moved node itself.
bool can_join(const Node* sibling, const Node* node) {
    return sibling && sibling->parent && sibling != sibling->document->root &&
           VerifyNodeSiblings(node, sibling) && can_adopt(*sibling->parent, node);
}

void move_node(Node& node, Node& parent, Node* next) {
    RemoveNodeFromParent(&node);
    link_child(parent, node, next);
}

const char* swap_refusal(const Node* a, const Node* b) {
    if (!a || !b)
        return "null node";
    if (a == b)
        return "don't swap with self";
    if (a->parent != b->parent)
        return "can't swap non-siblings";
    return a->parent ? nullptr : "null parent";
}

} // namespace

Node* NodeParent(const Node* node) {
    return node ? node->parent : nullptr;
}

int NumChildren(Node* node) {
    LoadNodeChildren(node);
    return node ? node->child_count : 0;
}

Node* FirstChild(Node* node, NameFilter name) {
    LoadNodeChildren(node);
    return node ? first_named(node->first_child, &Node::next, name) : nullptr;
}

Node* NextSibling(const Node* node, NameFilter name) {
    return node ? first_named(node->next, &Node::next, name) : nullptr;
}

Node* PrevSibling(const Node* node, NameFilter name) {
    return node ? first_named(node->previous, &Node::previous, name) : nullptr;
}

Node* GetChildByName(Node* node, std::string_view name) {
    return FirstChild(node, name);
}

std::vector<Node*> Children(Node* node, NameFilter name) {
    std::vector<Node*> children;
    for (Node* child = FirstChild(node, name); child; child = NextSibling(child, name))
        children.push_back(child);
    return children;
}

// Searches depth first with the node itself as the first candidate, so a parent wins over its
// descendants and an earlier branch over a later one.
Node* FindDescendantByName(Node* node, std::string_view name) {
    if (!node || name_of(*node) == name)
        return node;
    for (Node* child = FirstChild(node); child; child = child->next) {
        if (Node* found = FindDescendantByName(child, name))
            return found;
    }
    return nullptr;
}

void link_child(Node& parent, Node& child, Node* next) {
    // This is the link that will point back at the child: the previous link of `next`, or the
    // parent's last_child. Its old value is the child's new predecessor, so it is read before it
    // is overwritten.
    Node*& from_behind = next ? next->previous : parent.last_child;
    child.parent = &parent;
    child.previous = from_behind;
    child.next = next;
    (child.previous ? child.previous->next : parent.first_child) = &child;
    from_behind = &child;
    ++parent.child_count;
}

void RemoveNodeFromParent(Node* node) {
    if (!node || !node->parent)
        return;
    Node& parent = *node->parent;
    (node->previous ? node->previous->next : parent.first_child) = node->next;
    (node->next ? node->next->previous : parent.last_child) = node->previous;
    --parent.child_count;
    node->parent = node->previous = node->next = nullptr;
}

// A null parent detaches the child. A refused child stays where it was and is returned all the
// same, so the result does not tell whether it was linked.
Node* AddChild(Node* parent, Node* child) {
    if (!parent) {
        RemoveNodeFromParent(child);
    } else if (can_adopt(*parent, child)) {
        // Stored children must be linked first, or they would later be appended behind the new
        // one.
        LoadNodeChildren(parent);
        move_node(*child, *parent, nullptr);
    }
    return child;
}

Node* AddSiblingAfter(Node* sibling, Node* node) {
    if (can_join(sibling, node))
        move_node(*node, *sibling->parent, sibling->next);
    return node;
}

Node* AddSiblingBefore(Node* sibling, Node* node) {
    if (can_join(sibling, node))
        move_node(*node, *sibling->parent, sibling);
    return node;
}

void SwapSiblingNodes(Node* a, Node* b) {
    if (const char* refusal = swap_refusal(a, b)) {
        debug("SwapSiblingNodes: {}", refusal);
        return;
    }
    // Makes a the first of two neighbours. Otherwise after_b could be a itself, and a would be
    // linked before itself.
    if (b->next == a)
        std::swap(a, b);
    Node& parent = *a->parent;
    Node* const after_b = b->next;
    // From a x b c, this move gives b a x c, and the next one, before c, gives b x a c. after_b is
    // taken beforehand because b's next link changes here.
    move_node(*b, parent, a);
    move_node(*a, parent, after_b);
}

bool NodeHasAncestor(const Node* node, const Node* ancestor) {
    for (node = NodeParent(node); node; node = node->parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

// True when `node` is neither `other` nor above it, so that hanging it below `other` makes no
// loop.
bool VerifyNodeLineage(const Node* node, const Node* other) {
    return node && node != other && !NodeHasAncestor(other, node);
}

bool VerifyNodeSiblings(const Node* node, const Node* sibling) {
    return node && node != sibling && !(node->parent && node->parent == NodeParent(sibling));
}

} // namespace Reload
