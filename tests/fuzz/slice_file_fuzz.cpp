// Loads the input as a slice file, then does with the tree what scripts can do.
#include "foundation/game_paths.h"
#include "graphics/hooks.h"
#include "graphics/pages.h"
#include "graphics/slices/slice_draw.h"
#include "graphics/slices/slice_file.h"
#include "graphics/slices/slice_hit_tests.h"
#include "graphics/slices/slice_layout.h"
#include "graphics/slices/slice_tree.h"
#include "graphics/slices/text_slice.h"
#include "graphics/ui_colors.h"
#include "support/fake_backend.h"
#include "support/scratch.h"

#include <cstddef>
#include <cstdint>

namespace {

// Gives sprites and box borders something to draw.
bool start_with_pictures() {
    start_fake_graphics();
    // The handler ignores both arguments, so a script error raised by odd input ends here and the
    // run goes on.
    graphics_hooks.script_error = [](std::string_view, int) {};
    game_base = scratch_path("game");
    for (std::size_t type = 0; type < sprite_types.size(); ++type)
        put_file(game_lump(fmt::format(".pt{}", type)), std::string(4096, '\x12'));
    ui_colors[ui_color::box_border_sprite(0)] = 1;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Local statics are set up in the order written, on the first input only. The scratch folder
    // has to come first because start_with_pictures writes its files there; later inputs reuse
    // both.
    static const ScratchFolder scratch;
    [[maybe_unused]] static const bool started = start_with_pictures();
    put_file("input.reld", {reinterpret_cast<const char*>(data), size});

    const OwnedSlice root(NewSliceByType(SliceKind::root));
    Slice* loaded = NewSliceByType(SliceKind::container, root.get());
    SliceLoadFromFile(loaded, "input.reld");
    DrawSlice(root.get(), vpage);

    int n = -1;
    FindSliceAtPoint(root.get(), 10, 10, n, true);
    FindSliceCollision(root.get(), LastChild(loaded), n, true);
    // The walk starts at the container itself, so SliceClamp and SliceContains also meet a slice
    // paired with itself, and UpdateTextSlice is called whatever the kind of slice.
    for (Slice* slice = loaded; slice; slice = next_in_subtree(*slice, *loaded).slice) {
        UpdateTextSlice(slice);
        SliceClamp(loaded, slice);
        SliceContains(loaded, slice);
    }
    YSortChildSlices(loaded);
    // The temporary owner lives to the end of the statement, so the copy still exists while it is
    // drawn and is gone before root is.
    DrawSlice(OwnedSlice(CloneSliceTree(loaded)).get(), vpage);
    return 0;
}
