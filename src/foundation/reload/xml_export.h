// A RELOAD document as XML, for people to read. Children whose names begin with "@" become attributes.
#pragma once

#include "foundation/reload/document.h"

class File;

namespace Reload {

struct XmlOptions {
    // Marks strings that are empty or look like numbers, so that a reader can tell they are strings.
    bool numbers_as_text = false;
};

void SerializeXML(const Document* document, File& file, XmlOptions options = {});

} // namespace Reload
