// The means by which the save document is described once. A layout is a function that names the node of every
// value; it reads the values or writes them, according to the SaveNode that it is given.
#pragma once

#include "foundation/reload/document.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Children of one name, each with its index, 0..size - 1, as its value.
struct ListForm {
    std::string_view name;
    int size = 0;
    std::string_view complaint; // about any other index
};

struct ListEntryNode;

// In reading, the node may be missing; all below it then reads as missing too.
class SaveNode {
public:
    static SaveNode reader(Reload::Node* node) { return {node, true}; }
    static SaveNode writer(Reload::Node* node) { return {node, false}; }

    bool reading() const { return reading_; }
    bool exists() const { return node_ != nullptr; }
    Reload::Node* node() const { return node_; }

    // The low 32 bits of the node's own value.
    int value() const;

    // The child of that name, which a writer appends if there is none.
    SaveNode section(std::string_view name) const;

    // For a child that is not always there: whether to go on to it. A writer does so if it is `wanted`.
    bool holds(std::string_view name, bool wanted) const;

    void number(std::string_view name, int& value, int fallback = 0) const;

    // A number that is stored as its distance from `origin`.
    void relative(std::string_view name, int& value, int origin) const;

    // An id, which memory holds plus one.
    void id(std::string_view name, int& plus_one) const { relative(name, plus_one, 1); }

    void text(std::string_view name, std::string& text) const;

    // A child without a value, present for true.
    void flag(std::string_view name, bool& value) const;

    // The same, except that its absence leaves the value alone.
    void mark(std::string_view name, bool& value) const;

    // A writer appends an entry for each index that is wanted. A reader gives the entries that are there, and
    // reports those of another name or with an index out of range.
    std::vector<ListEntryNode> entries(const ListForm& form,
                                       const std::function<bool(int)>& wanted = {}) const;

private:
    SaveNode(Reload::Node* node, bool reading) : node_(node), reading_(reading) {}

    Reload::Node* node_;
    bool reading_;
};

struct ListEntryNode {
    SaveNode node;
    int index;
};

// The children of that name; any other is reported.
std::vector<Reload::Node*> children_expecting(Reload::Node* list, std::string_view name);

void rsav_node_mismatch(std::string_view expected, const Reload::Node* node);
