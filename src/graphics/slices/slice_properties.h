// The properties of a slice in a slice file: named children of the slice's node.
#pragma once

#include "foundation/reload/document.h"

#include <string>
#include <string_view>

void SaveProp(Reload::Node* node, std::string_view name, int value);
void SaveProp(Reload::Node* node, std::string_view name, std::string_view text);

// Keeps the low 32 bits.
int LoadProp(Reload::Node* node, std::string_view name, int fallback = 0);
bool LoadPropBool(Reload::Node* node, std::string_view name, bool fallback = false);
std::string LoadPropStr(Reload::Node* node, std::string_view name, std::string_view fallback = "");

// A list of properties is written once, as calls of property(name, field), and serves both directions by
// being given one of these two.
struct PropertyWriter {
    Reload::Node* node;

    void operator()(std::string_view name, bool flag) const { SaveProp(node, name, flag ? -1 : 0); }
    void operator()(std::string_view name, const std::string& text) const { SaveProp(node, name, text); }
    void operator()(std::string_view name, auto number) const {
        SaveProp(node, name, static_cast<int>(number));
    }
};

// A property that is missing leaves its field as it is.
struct PropertyReader {
    Reload::Node* node;

    void operator()(std::string_view name, bool& flag) const { flag = LoadPropBool(node, name, flag); }
    void operator()(std::string_view name, std::string& text) const { text = LoadPropStr(node, name, text); }

    template <typename Number>
    void operator()(std::string_view name, Number& number) const {
        number = static_cast<Number>(LoadProp(node, name, static_cast<int>(number)));
    }
};
