// RELOAD documents: trees of named nodes, each with an optional value and an ordered list of children.
// A document owns all its nodes. Every procedure accepts a null node or document: setters then do
// nothing and getters give their default, so lookups can be chained without tests between them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Reload {

struct Document;
struct Node;

// Closes the document's file and frees every node, linked or not. A DocumentPtr does this by itself.
void FreeDocument(Document* document);

struct DocumentDeleter {
    void operator()(Document* document) const { FreeDocument(document); }
};
using DocumentPtr = std::unique_ptr<Document, DocumentDeleter>;

DocumentPtr CreateDocument();
DocumentPtr CreateDocumentWithRoot(std::string_view root_name);

Node* DocumentRoot(const Document* document);

// Frees the old root, unless it lies inside the new one. A node that has a parent is ignored.
void SetRootNode(Document* document, Node* node);

std::int64_t GetDocumentMemoryUsage(const Document* document);

// Nodes

// An unlinked node without a value.
Node* CreateNode(Document* document, std::string_view name);
Node* CreateNode(Node* in_document_of, std::string_view name);

void RenameNode(Node* node, std::string_view name);
std::string NodeName(const Node* node);

enum class Free { whole_node, children_only };
void FreeNode(Node* node, Free what = Free::whole_node);

// An unlinked deep copy in the same document.
Node* CloneNodeTree(Node* node);

// Values

enum class ValueType { null, integer, real, string };
ValueType NodeType(const Node* node);

void SetContentNull(Node* node);
void SetContentInteger(Node* node, std::int64_t value);
void SetContentFloat(Node* node, double value);
void SetContentString(Node* node, std::string_view text);

// Without bytes, the string is `length` zeros.
void SetContentBytes(Node* node, const void* bytes, int length);

// These convert whatever the node holds. No value gives 0 or "".
std::int64_t GetInteger(const Node* node);
double GetFloat(const Node* node);
std::string GetString(const Node* node);

// The bytes of a string node, in place until its value next changes; empty for other nodes.
std::span<char> GetZString(Node* node);
int GetZStringSize(const Node* node);

// Cuts a string node, or lengthens it with zeros.
std::span<char> ResizeZString(Node* node, int length);

// Finding nodes

// Without a name every node matches.
using NameFilter = std::optional<std::string_view>;

Node* NodeParent(const Node* node);
int NumChildren(Node* node);
Node* FirstChild(Node* node, NameFilter name = {});
Node* NextSibling(const Node* node, NameFilter name = {});
Node* PrevSibling(const Node* node, NameFilter name = {});
Node* GetChildByName(Node* node, std::string_view name);

// The children as they are now, so a loop over them may free or move each one.
std::vector<Node*> Children(Node* node, NameFilter name = {});

// Depth first, beginning with the node itself.
Node* FindDescendantByName(Node* node, std::string_view name);

// Children by name

// These give the first child of that name a new value, appending the child if there is none.
Node* SetChildNode(Node* node, std::string_view name);
Node* SetChildNodeInt(Node* node, std::string_view name, std::int64_t value);
Node* SetChildNodeFloat(Node* node, std::string_view name, double value);
Node* SetChildNodeStr(Node* node, std::string_view name, std::string_view text);

Node* AppendChildNode(Node* node, std::string_view name);
Node* AppendChildNodeInt(Node* node, std::string_view name, std::int64_t value);
Node* AppendChildNodeFloat(Node* node, std::string_view name, double value);
Node* AppendChildNodeStr(Node* node, std::string_view name, std::string_view text);

// The fallback is for a missing child; a child without a value gives 0, "" or false.
std::int64_t GetChildNodeInt(Node* node, std::string_view name, std::int64_t fallback = 0);
double GetChildNodeFloat(Node* node, std::string_view name, double fallback = 0);
std::string GetChildNodeStr(Node* node, std::string_view name, std::string_view fallback = "");
bool GetChildNodeBool(Node* node, std::string_view name, bool fallback = false);
bool GetChildNodeExists(Node* node, std::string_view name);

// Links

// These move a node and return it. A move that would make a cycle, or lead into another document, is
// refused. AddChild() without a parent only unlinks.
Node* AddChild(Node* parent, Node* child);

// Also refused when the node is among those siblings already.
Node* AddSiblingAfter(Node* sibling, Node* node);
Node* AddSiblingBefore(Node* sibling, Node* node);

void RemoveNodeFromParent(Node* node);
void SwapSiblingNodes(Node* a, Node* b);

bool NodeHasAncestor(const Node* node, const Node* ancestor);

// True when the node is neither `other` nor one of its ancestors.
bool VerifyNodeLineage(const Node* node, const Node* other);

// True when the node is neither `sibling` nor one of its siblings.
bool VerifyNodeSiblings(const Node* node, const Node* sibling);

} // namespace Reload
