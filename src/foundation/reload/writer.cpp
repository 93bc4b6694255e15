/*
 * Saves a node tree as a binary file: a header that holds the offset of the string table, the
 * nodes with each parent before its children, then the names that nodes refer to by index. Sizes
 * and the offset stand before the data they describe, so they are first written as zeros and
 * patched once known. The bytes go into a draft, which takes the target's name only after
 * everything has been written and flushed. A refusal anywhere in the tree travels up as false and
 * ends the save.
 */
#include "foundation/buffered_file.h"
#include "foundation/debug_log.h"
#include "foundation/drafts.h"
#include "foundation/files.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"
#include "foundation/reload/document_file.h"
#include "foundation/reload/file_format.h"
#include "foundation/reload/tree.h"
#include "foundation/reload/vli.h"

#include <bit>

namespace Reload {
namespace {

void append_type(std::string& block, StoredType type) {
    block.push_back(static_cast<char>(type));
}

void append_text(std::string& block, std::string_view text) {
    append_vli(block, size_of(text));
    block += text;
}

// A width fits when cutting the value to it and extending the sign again gives the value back: 127
// and -128 fit int8, while 128 would come back as -128 and so takes int16.
StoredType narrowest_type(std::int64_t value) {
    for (const StoredType type : {StoredType::int8, StoredType::int16, StoredType::int32}) {
        if (sign_extend(value, integer_width(type)) == value)
            return type;
    }
    return StoredType::int64;
}

void append_value(std::string& block, const Node& node) {
    if (const auto* integer = std::get_if<std::int64_t>(&node.value)) {
        const StoredType type = narrowest_type(*integer);
        append_type(block, type);
        append_little_endian(block, *integer, integer_width(type));
    } else if (const auto* real = std::get_if<double>(&node.value)) {
        append_type(block, StoredType::real);
        // The bits of the double are stored unchanged, so no rounding takes place.
        append_little_endian(block, std::bit_cast<std::int64_t>(*real), real_width);
    } else if (const auto* text = std::get_if<std::string>(&node.value)) {
        append_type(block, StoredType::string);
        append_text(block, *text);
    } else {
        append_type(block, StoredType::null);
    }
}

// Leaves room for a size that is not known yet, and returns its position.
std::int64_t reserve_size(BufferedFile& out) {
    const std::int64_t position = bufferedfile_tell(out);
    bufferedfile_write(out, std::string(size_width, '\0'));
    return position;
}

// Returns to the old end afterwards, since the next write must append there and not behind the
// patched field.
void patch_size(BufferedFile& out, std::int64_t position, std::int64_t size) {
    const std::int64_t end = bufferedfile_tell(out);
    std::string field;
    append_little_endian(field, size, size_width);
    bufferedfile_seek(out, position);
    bufferedfile_write(out, field);
    bufferedfile_seek(out, end);
}

// Refuses whatever could not be read back as it is.
bool write_node(BufferedFile& out, Node* node, int depth) {
    if (!node) {
        debug("serializeBin null node ptr");
        return false;
    }
    if (node->name_index == no_name) {
        debug("failed to find string {} in string table", name_of(*node));
        return false;
    }
    // The root has depth 0, so a node at max_depth itself is still written. The limit also bounds
    // the recursion of this function.
    if (depth > max_depth) {
        debug("SerializeBin: nodes nested too deeply");
        return false;
    }

    std::string fields;
    append_vli(fields, node->name_index);
    append_value(fields, *node);
    append_vli(fields, NumChildren(node));

    const std::int64_t size_position = reserve_size(out);
    bufferedfile_write(out, fields);
    for (Node* child = node->first_child; child; child = child->next) {
        if (!write_node(out, child, depth + 1))
            return false;
    }
    // The size counts what follows the size field, children included: a childless node with 6
    // bytes of fields gets 6.
    patch_size(out, size_position, bufferedfile_tell(out) - size_position - size_width);
    return true;
}

void write_string_table(BufferedFile& out, const Document& document) {
    // Entry 0 is left out of the count and the list: 3 entries give a count of 2, then entries 1
    // and 2. Their order must stay, as nodes name them by index.
    WriteVLIToBuffer(out, size_of(document.names) - 1);
    for (int index = 1; index < size_of(document.names); ++index) {
        WriteVLIToBuffer(out, size_of(document.names[index]));
        bufferedfile_write(out, document.names[index]);
    }
}

bool write_document(BufferedFile& out, Document& document) {
    std::string header(file_magic);
    header.push_back(file_version);
    append_little_endian(header, header_size, size_width);
    bufferedfile_write(out, header);
    const std::int64_t table_offset_position = reserve_size(out);

    if (!write_node(out, document.root, 0))
        return false;
    // Writing has loaded every delayed node, so only now is all damage known.
    if (document.damaged) {
        debug("SerializeBin: the document was loaded from a damaged file");
        return false;
    }
    patch_size(out, table_offset_position, bufferedfile_tell(out));
    write_string_table(out, document);
    // A file too long for a signed 32-bit offset counts as failed, although all of it has been
    // written.
    return bufferedfile_tell(out) <= int32_max;
}

int exists_flag(std::string_view path) {
    return file_exists(path) ? -1 : 0;
}

} // namespace

// Other runs may save to the same file at the same moment, so the draft has a name of its own, and only its
// run deletes it while it lives.
bool SerializeBin(std::string_view path, Document* document) {
    if (!document)
        return false;
    remove_abandoned_drafts(path);
    Draft draft(path);
    if (!draft) {
        debug("SerializeBin: Unable to open {}", draft.name());
        return false;
    }

    BufferedFile out(std::move(draft.file()));
    const bool complete = write_document(out, *document) && bufferedfile_flush(out);
    // The draft gets its file back on success and failure alike, and only after the flush, which
    // still needs it in `out`.
    draft.file() = std::move(out.file);
    if (!complete) {
        debug("SerializeBin: could not write {}", draft.name());
        return false;
    }

    // The draft is whole, so after a failure here it is left for the user to rescue, until the next save of
    // the file.
    if (!draft.replace(path, FileLife::lasting)) {
        debug("SerializeBin: could not rename {} (exists={}) to {} (exists={})", draft.name(),
              exists_flag(draft.name()), path, exists_flag(path));
        draft.keep();
        return false;
    }
    return true;
}

} // namespace Reload
