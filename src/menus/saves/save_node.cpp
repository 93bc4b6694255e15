/*
 * Each accessor takes its direction from reading_: a reader looks a child up by name and fills the
 * caller's variable, while a writer appends a child made from that variable. One layout function
 * can therefore serve both loading and saving. section() and entries() hand the same direction
 * down to the nodes below, and problems met in lists go to rsav_error() without stopping the read.
 */
#include "menus/saves/save_node.h"

#include "foundation/numbers.h"
#include "menus/saves/save_problems.h"

#include <fmt/core.h>

using namespace Reload;

int SaveNode::value() const {
    return wrap_to_int32(GetInteger(node_));
}

// A writer that asks twice for the same section gets the same node, whereas number() and text()
// append a new child at every call.
SaveNode SaveNode::section(std::string_view name) const {
    Node* child = GetChildByName(node_, name);
    return {child || reading_ ? child : AppendChildNode(node_, name), reading_};
}

bool SaveNode::holds(std::string_view name, bool wanted) const {
    return reading_ ? GetChildNodeExists(node_, name) : wanted;
}

void SaveNode::number(std::string_view name, int& value, int fallback) const {
    if (reading_)
        value = wrap_to_int32(GetChildNodeInt(node_, name, fallback));
    else
        AppendChildNodeInt(node_, name, value);
}

// Writing 5 with origin 1 stores 4 and then restores value to 5, so the caller's variable survives
// a save. A missing child reads as 0, which leaves value equal to origin: through id() that is 1,
// not "none".
void SaveNode::relative(std::string_view name, int& value, int origin) const {
    int stored = wrapping_sub(value, origin);
    number(name, stored);
    value = wrapping_add(stored, origin);
}

void SaveNode::text(std::string_view name, std::string& text) const {
    if (reading_)
        text = GetChildNodeStr(node_, name);
    else
        AppendChildNodeStr(node_, name, text);
}

void SaveNode::flag(std::string_view name, bool& value) const {
    value = holds(name, value);
    if (value && !reading_)
        AppendChildNode(node_, name);
}

// A reader reaches flag() only when the child exists, so it can set value to true but never to
// false.
void SaveNode::mark(std::string_view name, bool& value) const {
    if (holds(name, value))
        flag(name, value);
}

std::vector<ListEntryNode> SaveNode::entries(const ListForm& form,
                                             const std::function<bool(int)>& wanted) const {
    std::vector<ListEntryNode> entries;
    if (!reading_) {
        for (int index = 0; index < form.size; ++index) {
            if (!wanted || wanted(index))
                entries.push_back({writer(AppendChildNodeInt(node_, form.name, index)), index});
        }
        return entries;
    }
    // A reader keeps document order and duplicates. With a size of 4, index 3 is kept and index 4
    // is reported.
    for (Node* child : children_expecting(node_, form.name)) {
        const SaveNode entry = reader(child);
        if (const int index = entry.value(); in_range_int(index, 0, form.size - 1))
            entries.push_back({entry, index});
        else
            rsav_error(form.complaint, index);
    }
    return entries;
}

std::vector<Node*> children_expecting(Node* list, std::string_view name) {
    std::vector<Node*> children;
    for (Node* child = FirstChild(list); child; child = NextSibling(child)) {
        if (NodeName(child) == name)
            children.push_back(child);
        else
            rsav_node_mismatch(name, child);
    }
    return children;
}

void rsav_node_mismatch(std::string_view expected, const Node* node) {
    rsav_error(fmt::format("expected {} but found {}", expected, NodeName(node)));
}
