// The values of nodes, and of their children by name.
#include "foundation/numbers.h"
#include "foundation/reload/tree.h"
#include "foundation/strings.h"

#include <fmt/core.h>

namespace Reload {
namespace {

template <typename Type>
auto* value_as(auto* node) {
    return node ? std::get_if<Type>(&node->value) : nullptr;
}

// Passes null through, so the setters do nothing without a node. The argument's type picks the
// variant's alternative, which is why callers hand over std::int64_t, double or an owned
// std::string.
Node* with_value(Node* node, auto value) {
    if (node)
        node->value = std::move(value);
    return node;
}

// When several children have the name, the first is taken.
Node* find_or_append_child(Node* node, std::string_view name) {
    Node* child = GetChildByName(node, name);
    return child ? child : AppendChildNode(node, name);
}

} // namespace

ValueType NodeType(const Node* node) {
    return node ? static_cast<ValueType>(node->value.index()) : ValueType::null;
}

void SetContentNull(Node* node) {
    with_value(node, std::monostate());
}

void SetContentInteger(Node* node, std::int64_t value) {
    with_value(node, value);
}

void SetContentFloat(Node* node, double value) {
    with_value(node, value);
}

void SetContentString(Node* node, std::string_view text) {
    // The copy is made before the old value goes, so the text may be a view of this node's own
    // string.
    with_value(node, std::string(text));
}

void SetContentBytes(Node* node, const void* bytes, int length) {
    // A negative length counts as 0. Null bytes give a string of that many zero bytes, which can
    // then be filled through GetZString.
    const std::size_t size = max_int(length, 0);
    with_value(node, bytes ? std::string(static_cast<const char*>(bytes), size) : std::string(size, '\0'));
}

// Converts what the node holds: a real is rounded, a text gives its leading number, and a node
// without a value gives 0.
std::int64_t GetInteger(const Node* node) {
    if (const auto* integer = value_as<std::int64_t>(node))
        return *integer;
    if (const auto* real = value_as<double>(node))
        return round_to_int64(*real);
    if (const auto* text = value_as<std::string>(node))
        return parse_leading_int(*text);
    return 0;
}

double GetFloat(const Node* node) {
    if (const auto* integer = value_as<std::int64_t>(node))
        return static_cast<double>(*integer);
    if (const auto* real = value_as<double>(node))
        return *real;
    if (const auto* text = value_as<std::string>(node))
        return parse_leading_double(*text);
    return 0;
}

std::string GetString(const Node* node) {
    if (const auto* integer = value_as<std::int64_t>(node))
        return std::to_string(*integer);
    // Sixteen significant digits hide rounding noise, so the sum of 0.1 and 0.2 gives "0.3".
    // Doubles that differ only beyond them give the same text.
    if (const auto* real = value_as<double>(node))
        return fmt::format("{:.16g}", *real);
    if (const auto* text = value_as<std::string>(node))
        return *text;
    return "";
}

// The span points into the node's own string, so a new value or a resize can leave it dangling. A
// node that holds no string gives an empty span.
std::span<char> GetZString(Node* node) {
    auto* text = value_as<std::string>(node);
    return text ? std::span<char>(*text) : std::span<char>();
}

int GetZStringSize(const Node* node) {
    const auto* text = value_as<std::string>(node);
    return text ? size_of(*text) : 0;
}

// Growing adds zero bytes and shrinking drops the tail. Use the returned span in place of those
// taken earlier.
std::span<char> ResizeZString(Node* node, int length) {
    if (auto* text = value_as<std::string>(node))
        text->resize(max_int(length, 0));
    return GetZString(node);
}

// A child that exists already keeps its place and its own children; only its value is cleared.
Node* SetChildNode(Node* node, std::string_view name) {
    return with_value(find_or_append_child(node, name), std::monostate());
}

Node* SetChildNodeInt(Node* node, std::string_view name, std::int64_t value) {
    return with_value(find_or_append_child(node, name), value);
}

Node* SetChildNodeFloat(Node* node, std::string_view name, double value) {
    return with_value(find_or_append_child(node, name), value);
}

Node* SetChildNodeStr(Node* node, std::string_view name, std::string_view text) {
    return with_value(find_or_append_child(node, name), std::string(text));
}

// Adds a child even when one of that name is there already. Lookups by name go on finding the
// first.
Node* AppendChildNode(Node* node, std::string_view name) {
    return AddChild(node, CreateNode(node, name));
}

Node* AppendChildNodeInt(Node* node, std::string_view name, std::int64_t value) {
    return with_value(AppendChildNode(node, name), value);
}

Node* AppendChildNodeFloat(Node* node, std::string_view name, double value) {
    return with_value(AppendChildNode(node, name), value);
}

Node* AppendChildNodeStr(Node* node, std::string_view name, std::string_view text) {
    return with_value(AppendChildNode(node, name), std::string(text));
}

// The fallback is for a missing child only. A child that is there but holds no value gives 0.
std::int64_t GetChildNodeInt(Node* node, std::string_view name, std::int64_t fallback) {
    const Node* child = GetChildByName(node, name);
    return child ? GetInteger(child) : fallback;
}

double GetChildNodeFloat(Node* node, std::string_view name, double fallback) {
    const Node* child = GetChildByName(node, name);
    return child ? GetFloat(child) : fallback;
}

std::string GetChildNodeStr(Node* node, std::string_view name, std::string_view fallback) {
    const Node* child = GetChildByName(node, name);
    return child ? GetString(child) : std::string(fallback);
}

bool GetChildNodeBool(Node* node, std::string_view name, bool fallback) {
    // The fallback travels as 0 or 1. The child's value goes through GetInteger, so a real of 0.4
    // is rounded to 0 and reads as false.
    return GetChildNodeInt(node, name, fallback) != 0;
}

bool GetChildNodeExists(Node* node, std::string_view name) {
    return GetChildByName(node, name) != nullptr;
}

} // namespace Reload
