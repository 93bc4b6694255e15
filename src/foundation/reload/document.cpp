// The lives of documents, their nodes and their names.
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/reload/tree.h"

namespace Reload {
namespace {

// Loading a large file is mostly waiting for fresh memory, so the blocks soon become very large.
std::vector<Node>& block_with_room(std::vector<std::vector<Node>>& blocks) {
    // Chosen by the number of blocks so far: the fourth and all later ones take the last size.
    constexpr int capacities[] = {32, 512, 8192, 131072};
    // A full block is never enlarged, because that would move its nodes while parents, siblings
    // and callers hold pointers to them.
    if (blocks.empty() || blocks.back().size() == blocks.back().capacity()) {
        const int capacity = capacities[std::min(blocks.size(), std::size(capacities) - 1)];
        blocks.emplace_back().reserve(capacity);
        prefer_large_pages(blocks.back().data(), capacity * sizeof(Node));
    }
    return blocks.back();
}

} // namespace

DocumentPtr CreateDocument() {
    // The pointer changes hands because DocumentPtr has its own deleter, which ends in
    // FreeDocument().
    return DocumentPtr(std::make_unique<Document>().release());
}

DocumentPtr CreateDocumentWithRoot(std::string_view root_name) {
    DocumentPtr document = CreateDocument();
    document->root = CreateNode(document.get(), root_name);
    return document;
}

void FreeDocument(Document* document) {
    std::default_delete<Document>()(document);
}

Node* DocumentRoot(const Document* document) {
    return document ? document->root : nullptr;
}

// A node inside the old root has a parent and is refused, so freeing the old root cannot free the
// new one. An old root that was linked beneath the new one is kept.
void SetRootNode(Document* document, Node* node) {
    if (!node || node->document != document || node == document->root || node->parent)
        return;
    if (document->root && !NodeHasAncestor(document->root, node))
        FreeNode(document->root);
    document->root = node;
}

std::int64_t GetDocumentMemoryUsage(const Document* document) {
    if (!document)
        return 0;
    std::size_t bytes = 0;
    for (const std::vector<Node>& block : document->node_blocks) {
        // Nodes without a document are spare and are not counted.
        for (const Node& node : block)
            bytes += node.document ? sizeof(Node) + GetZStringSize(&node) : 0;
    }
    for (const std::string& name : document->names)
        bytes += sizeof(std::string) + sizeof(StringHash::Item) + name.size();
    return static_cast<std::int64_t>(bytes);
}

// Index 0 stands for the empty name, which is never looked up in the hash, so there 0 can mean
// "not found".
int FindStringInTable(std::string_view name, const Document& document) {
    if (name.empty())
        return 0;
    const int index = FindStringHashItem(document.name_hash, name);
    return index == 0 ? no_name : index;
}

int AddStringToTable(std::string_view name, Document& document) {
    if (const int index = FindStringInTable(name, document); index != no_name)
        return index;
    // Names already in the table are still found when it is full; only new ones fail.
    if (size_of(document.names) >= max_names) {
        debug("Error resizing string table");
        return no_name;
    }
    return append_name(document, name);
}

// Checks neither for duplicates nor for the limit; AddStringToTable() does both first. The hash
// receives the table's own copy of the name, since the caller's text may be short-lived.
int append_name(Document& document, std::string_view name) {
    const int index = size_of(document.names);
    AddStringHashItem(document.name_hash, document.names.emplace_back(name), index);
    return index;
}

// Freed nodes are used before new ones, and a new one also passes through the spare list. Both
// arrive in their default state, so only the document has to be set, which RenameNode() needs.
Node& allocate_node(Document& document) {
    if (document.spare_nodes.empty())
        document.spare_nodes.push_back(&block_with_room(document.node_blocks).emplace_back());
    Node& node = *document.spare_nodes.back();
    document.spare_nodes.pop_back();
    node.document = &document;
    return node;
}

Node* CreateNode(Document* document, std::string_view name) {
    if (!document)
        return nullptr;
    Node* node = &allocate_node(*document);
    RenameNode(node, name);
    return node;
}

Node* CreateNode(Node* in_document_of, std::string_view name) {
    return in_document_of ? CreateNode(in_document_of->document, name) : nullptr;
}

void RenameNode(Node* node, std::string_view name) {
    if (node)
        node->name_index = AddStringToTable(name, *node->document);
}

std::string NodeName(const Node* node) {
    return node ? std::string(name_of(*node)) : "";
}

void FreeNode(Node* node, Free what) {
    if (!node) {
        debug("FreeNode ptr already null");
        return;
    }
    node->unloaded = {};
    // Each call unlinks the child it frees, which brings the next one to the front. The recursion
    // is as deep as the tree.
    while (node->first_child)
        FreeNode(node->first_child);
    // The node itself keeps its name, value and place in the tree.
    if (what == Free::children_only)
        return;

    // Unlinking and fetching the document must come before the reset, which wipes the links and
    // the document pointer.
    RemoveNodeFromParent(node);
    Document& document = *node->document;
    if (document.root == node)
        document.root = nullptr;
    *node = Node();
    // The memory stays with the document, and the next allocate_node() may hand out this same
    // address, so old pointers to the node must be dropped.
    document.spare_nodes.push_back(node);
}

Node* CloneNodeTree(Node* node) {
    if (!node)
        return nullptr;
    Node& copy = allocate_node(*node->document);
    // The index can be copied because both nodes share one document and thus one name table.
    copy.name_index = node->name_index;
    copy.value = node->value;
    // The reference to the copy survives the allocations made in the recursion, as nodes never
    // move.
    for (Node* child = FirstChild(node); child; child = child->next)
        link_child(copy, *CloneNodeTree(child));
    return &copy;
}

} // namespace Reload
