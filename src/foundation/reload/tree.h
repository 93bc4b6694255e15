// What documents and nodes are made of. For the files of this folder only.
#pragma once

#include "foundation/reload/document.h"
#include "foundation/reload/field_reader.h"
#include "foundation/reload/string_hash.h"

#include <deque>
#include <variant>

namespace Reload {

constexpr int max_names = 32768;
constexpr int name_hash_buckets = 65;

// The name index of a node whose name did not fit the table.
constexpr int no_name = -1;

// Where in the open file a delayed node's children lie.
struct StoredChildren {
    int count = 0;
    int begin = 0;
    int end = 0;
    int depth = 0;
};

struct Node {
    // The alternatives are in the order of ValueType.
    std::variant<std::monostate, std::int64_t, double, std::string> value;
    int name_index = 0;
    int child_count = 0;     // of those that are linked
    StoredChildren unloaded; // a count of 0 once they have been read
    Document* document = nullptr;
    Node* parent = nullptr;
    Node* first_child = nullptr;
    Node* last_child = nullptr;
    Node* next = nullptr;
    Node* previous = nullptr;
};

// Nodes and names never move, because links and hash keys point at them.
struct Document {
    Node* root = nullptr;
    std::vector<std::vector<Node>> node_blocks; // a block never outgrows its first capacity
    std::vector<Node*> spare_nodes;
    std::deque<std::string> names{""};
    StringHash name_hash = CreateStringHash(NameHash, name_hash_buckets);
    std::optional<FieldReader> file; // of a delayed document
    bool damaged = false;            // some delayed children could not be read
};

// Both give no_name on failure.
int FindStringInTable(std::string_view name, const Document& document);
int AddStringToTable(std::string_view name, Document& document);

// Gives the name the next index, even if the table has it already.
int append_name(Document& document, std::string_view name);

inline std::string_view name_of(const Node& node) {
    return node.name_index == no_name ? std::string_view() : node.document->names[node.name_index];
}

// An unlinked node with the empty name.
Node& allocate_node(Document& document);

// Links an unlinked node before one of the parent's children, or last when `next` is null.
void link_child(Node& parent, Node& child, Node* next = nullptr);

} // namespace Reload
