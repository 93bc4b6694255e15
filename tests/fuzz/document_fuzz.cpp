// Any bytes as a RELOAD file. Whatever loads in full must survive being written and loaded again.
#include "foundation/reload/compare.h"
#include "foundation/reload/document_file.h"
#include "gamedata/zone_map.h"
#include "support/scratch.h"

#include <cstdlib>

using namespace Reload;

namespace {

// CompareNodes returns true for a difference, hence the negation. Only b is checked for null, so a
// must be a document that did load.
bool same_tree(const DocumentPtr& a, const DocumentPtr& b) {
    return b && !CompareNodes(DocumentRoot(a.get()), DocumentRoot(b.get()), Comparison::strict);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static const ScratchFolder scratch;
    put_file("in.reld", {data, size});

    const DocumentPtr delayed = LoadDocument("in.reld", Loading::delayed);
    // A search without a match goes through the whole tree, which makes the delayed nodes load
    // before the comparison.
    FindDescendantByName(DocumentRoot(delayed.get()), "a name that makes it visit every node");

    if (const DocumentPtr whole = LoadDocument("in.reld", Loading::immediate)) {
        if (!same_tree(whole, delayed) || !SerializeBin("out.reld", whole.get()) ||
            !same_tree(whole, LoadDocument("out.reld", Loading::immediate)))
            std::abort();
    }

    ZoneMap zones;
    // The zone reader gets the same bytes, and only has to return.
    LoadZoneMap(zones, "in.reld");
    return 0;
}
