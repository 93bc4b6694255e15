/*
 * Turns a document into XML text by walking its tree from the root. Each element is built in a
 * fixed order: start tag with its attributes, its own text, its other children one level deeper,
 * end tag. How a string is written depends on its content: plain, wrapped to protect blanks and
 * number-like text, or in base64. The whole text is collected in memory and written to the file in
 * one call.
 */
#include "foundation/reload/xml_export.h"

#include "foundation/binary_file.h"
#include "foundation/reload/base64.h"
#include "foundation/strings.h"

#include <fmt/core.h>

#include <algorithm>

namespace Reload {
namespace {

constexpr std::string_view declaration = R"(<?xml version="1.0" encoding="iso-8859-1" ?>)";
// Declares the prefix that "r:_", "r:ws" and "r:encoding" use. The root carries it for all
// elements below. The leading blank lets it be appended straight after a tag name.
constexpr std::string_view namespace_attribute = R"( xmlns:r="http://example.org/veldtarn/RELOAD")";
constexpr std::string_view base64_attribute = R"( r:encoding="base64")";
constexpr std::string_view unnamed_tag = "r:_";
constexpr std::string_view line_end = "\r\n";

enum class TextEncoding {
    plain,
    verbatim, // wrapped in <r:ws>, so that a reader neither trims it nor takes it for a number
    base64,
};

bool is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_control(char c) {
    return c < ' ' && !is_white_space(c);
}

// A value that changes when a digit is appended shows that the reading used the whole text.
bool IsNumericString(const std::string& text) {
    // "12" reads as 12 and then 121, so it is numeric; "12 kg" reads as 12 both times, so it is
    // not. "1.5" passes only through the double reading, 1.5 against 1.51. "0" fails the first
    // test and is therefore compared as text.
    const auto reads_whole = [&text](auto parse) {
        return parse(text) != 0 && parse(text) != parse(text + "1");
    };
    return text == "0" || reads_whole(parse_leading_int) || reads_whole(parse_leading_double);
}

TextEncoding XMLTextEncoding(const Node* node, XmlOptions options) {
    if (NodeType(node) != ValueType::string)
        return TextEncoding::plain;
    const std::string text = GetString(node);
    // This test comes first, because wrapping would not help a string with control characters,
    // even one that also begins with a blank.
    if (std::any_of(text.begin(), text.end(), is_control))
        return TextEncoding::base64;
    if (!text.empty() && (is_white_space(text.front()) || is_white_space(text.back())))
        return TextEncoding::verbatim;
    if (options.numbers_as_text && (text.empty() || IsNumericString(text)))
        return TextEncoding::verbatim;
    return TextEncoding::plain;
}

std::string EscapeXML(std::string text) {
    // The ampersand must go first, or the one in a fresh "&lt;" would be escaped again, giving
    // "&amp;lt;".
    replace_substring(text, "&", "&amp;");
    replace_substring(text, "<", "&lt;");
    return text;
}

std::string Base64NodeText(const Node* node) {
    return NodeType(node) == ValueType::string ? base64_encode(GetString(node)) : "";
}

std::string value_text(const Node* node, TextEncoding encoding) {
    if (encoding == TextEncoding::base64)
        return Base64NodeText(node);
    // Escaping comes before wrapping, so that the <r:ws> tags themselves stay markup.
    const std::string text = EscapeXML(GetString(node));
    return encoding == TextEncoding::verbatim ? "<r:ws>" + text + "</r:ws>" : text;
}

bool is_attribute(const Node* node) {
    return NodeName(node).starts_with('@');
}

std::string attribute_text(const Node* node) {
    std::string value = EscapeXML(GetString(node));
    replace_substring(value, "\"", "&quot;");
    return fmt::format(" {}=\"{}\"", NodeName(node).substr(1), value);
}

void append_element(std::string& xml, Node* node, XmlOptions options, int depth) {
    const std::string tag = NodeName(node).empty() ? std::string(unnamed_tag) : NodeName(node);
    const std::string indent(depth, '\t');
    const std::vector<Node*> children = Children(node);
    xml += indent + "<" + tag;
    if (NodeType(node) == ValueType::null && children.empty()) {
        xml.append(" />").append(line_end);
        return;
    }

    const TextEncoding encoding = XMLTextEncoding(node, options);
    // Attributes belong inside the start tag, so they are gathered from among all children before
    // it is closed. The loop below skips them.
    for (const Node* child : children) {
        if (is_attribute(child))
            xml += attribute_text(child);
    }
    if (depth == 0)
        xml += namespace_attribute;
    if (encoding == TextEncoding::base64)
        xml += base64_attribute;
    xml.append(">").append(value_text(node, encoding));

    if (!children.empty()) {
        xml += line_end;
        for (Node* child : children) {
            if (!is_attribute(child))
                append_element(xml, child, options, depth + 1);
        }
        xml += indent;
    }
    xml += fmt::format("</{}>{}", tag, line_end);
}

} // namespace

void SerializeXML(const Document* document, File& file, XmlOptions options) {
    if (!document)
        return;
    std::string xml(declaration);
    xml += line_end;
    // Without a root the file gets the declaration alone.
    if (Node* root = DocumentRoot(document))
        append_element(xml, root, options, 0);
    file.write(xml);
}

} // namespace Reload
