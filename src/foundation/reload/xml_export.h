// A RELOAD document as XML, for people to read. Children whose names begin with "@" become attributes.
#pragma once

#include "foundation/reload/document.h"

#include <optional>
#include <string>
#include <string_view>

class File;

namespace Reload {

struct XmlOptions {
    // Marks strings that are empty or look like numbers, so that a reader can tell they are strings.
    bool numbers_as_text = false;
};

void SerializeXML(const Document* document, File& file, XmlOptions options = {});

std::string base64_encode(std::string_view data);
std::optional<std::string> base64_decode(std::string_view text);

} // namespace Reload
