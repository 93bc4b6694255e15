/*
 * Builds the node tree of a document from its file. LoadDocument checks the header, then reads the
 * string table, which lies behind the nodes but is needed to check their name indexes, and then
 * the root. For an immediate document LoadNode and read_children call each other down the tree.
 * For a delayed one LoadNode only notes where the children lie, and LoadNodeChildren later reads
 * one level from there through the reader kept in the document.
 */
#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "foundation/reload/document_file.h"
#include "foundation/reload/file_format.h"
#include "foundation/reload/tree.h"

#include <bit>
#include <utility>

namespace Reload {
namespace {

struct Reading {
    FieldReader& in;
    Loading loading;
};

// Leaves the reader at the last header field, the string table's offset, for LoadDocument to read.
bool read_header(FieldReader& in, std::string_view path) {
    const auto refuse = [path](std::string_view reason) {
        debug("Failed to load {}: {}", path, reason);
        return false;
    };
    for (const char expected : file_magic) {
        if (in.byte() != expected)
            return refuse("No magic RELD signature");
    }
    if (const int version = max_int(in.byte(), 0); version != file_version)
        return refuse(fmt::format("Reload version {} not supported", version));
    if (const std::int64_t size = in.signed_field(size_width); size != header_size)
        return refuse(fmt::format("Reload header is {}instead of {}", size, header_size));
    return true;
}

bool LoadStringTable(FieldReader& in, Document& document) {
    const int count = in.count();
    // Index 0 is already the empty name, so 32767 more fill the 32768 places.
    if (count >= max_names)
        return false;
    for (int i = 0; i < count; ++i)
        append_name(document, in.text());
    return !in.failed();
}

// A name index is 16 bits wide. One outside the table leaves the node with the empty name.
void read_name(FieldReader& in, Node& node) {
    // The index wraps before it is checked, so 65537 means 1. A cut-off VLI reads as 0, the empty
    // name, and LoadNode notices the failure after the count.
    const int index = wrap_to_int16(in.vli());
    if (valid_index(node.document->names, index))
        node.name_index = index;
    else
        debug("Node has invalid name: #{}", index);
}

bool read_value(FieldReader& in, Node& node) {
    const int code = in.byte();
    switch (const auto type = static_cast<StoredType>(code)) {
    case StoredType::null:
        return true;
    case StoredType::int8:
    case StoredType::int16:
    case StoredType::int32:
    case StoredType::int64:
        node.value = in.signed_field(integer_width(type));
        return true;
    case StoredType::real:
        node.value = std::bit_cast<double>(in.signed_field(real_width));
        return true;
    case StoredType::string:
        node.value = in.text();
        return true;
    }
    debug("unknown node type {}", code);
    return false;
}

bool read_children(Reading reading, Node& node, StoredChildren children);

// Reads one node's record, which must end by `limit`. As no record may overlap its parent's end, a file
// cannot give more nodes than it has room for.
bool LoadNode(Reading reading, Node& node, int limit, int depth) {
    FieldReader& in = reading.in;
    const std::int64_t size = in.signed_field(size_width);
    const int start = in.tell();
    // The size counts from behind its own field. With the field at 13, start is 17, and under a
    // limit of 100 the size may be at most 83.
    if (size < 0 || size > limit - start) {
        debug("LoadNode: impossible node size {}", size);
        return false;
    }
    if (depth > max_depth) {
        debug("LoadNode: nodes nested too deeply");
        return false;
    }
    read_name(in, node);
    if (!read_value(in, node))
        return false;
    const int count = in.count();
    // One check covers the name, the value and the count, since a failure sticks until a seek and
    // none has happened in between.
    if (in.failed()) {
        debug("LoadNode: impossible length or count");
        return false;
    }

    const int end = start + static_cast<int>(size);
    const StoredChildren children{.count = count, .begin = in.tell(), .end = end, .depth = depth + 1};
    if (reading.loading == Loading::immediate) {
        if (!read_children(reading, node, children))
            return false;
    } else if (in.tell() <= end) {
        // Skipping to the end makes the test below succeed, so damage inside the children goes
        // unnoticed until they are read. A value that has run past the end does not get here and
        // fails that test.
        node.unloaded = children;
        in.seek(end);
    }
    if (in.tell() != end)
        debug("GOSH-diddly-DARN-it! Why did we read {} bytes instead of {}!?", in.tell() - start, size);
    return in.tell() == end;
}

bool read_children(Reading reading, Node& node, StoredChildren children) {
    reading.in.seek(children.begin);
    for (int i = 0; i < children.count; ++i) {
        Node& child = allocate_node(*node.document);
        if (!LoadNode(reading, child, children.end, children.depth)) {
            debug("child {} node load failed", i);
            FreeNode(&child);
            return false;
        }
        // Linked only once it has loaded, so the list never holds a broken child, while the good
        // ones before it stay.
        link_child(node, child);
    }
    return true;
}

} // namespace

DocumentPtr LoadDocument(std::string_view path, Loading loading) {
    File file(path, FileMode::read);
    if (!file) {
        debug("failed to open file {}", path);
        return nullptr;
    }
    FieldReader in(std::move(file));
    if (!read_header(in, path))
        return nullptr;

    DocumentPtr document = CreateDocument();
    const auto table_offset = static_cast<int>(in.signed_field(size_width));
    in.seek(table_offset);
    if (table_offset < header_size || !LoadStringTable(in, *document)) {
        debug("Failed to load {}: damaged string table", path);
        return nullptr;
    }

    in.seek(header_size);
    document->root = &allocate_node(*document);
    // The table's offset is the root's limit, so nodes cannot run into the names.
    if (!LoadNode({in, loading}, *document->root, table_offset, 0))
        return nullptr;
    if (loading == Loading::delayed)
        document->file = std::move(in);
    return document;
}

// A damaged node gives false once only: nothing is left to read afterwards, so the next call gives
// true. The document's damaged flag is what stays.
bool LoadNodeChildren(Node* node) {
    if (!node || node->unloaded.count == 0)
        return node != nullptr;

    // There is one attempt only, as a second would link the good children twice.
    Document& document = *node->document;
    const StoredChildren children = std::exchange(node->unloaded, {});
    const bool loaded = read_children({*document.file, Loading::delayed}, *node, children);
    document.damaged |= !loaded;
    return loaded;
}

} // namespace Reload
