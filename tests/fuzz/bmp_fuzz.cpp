// Any bytes at all, offered to every reader of BMP files.
#include "graphics/bmp.h"
#include "support/scratch.h"

#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so that one folder serves all runs and each overwrites the last input.
    static const ScratchFolder scratch;
    const std::string file = scratch_path("input.bmp");
    put_file(file, {reinterpret_cast<const char*>(data), size});

    const std::optional<BmpInfo> info = bmp_bitdepth(file);
    MasterPalette palette{};
    // A reader may refuse the file. If it returns a frame, bmp_bitdepth must have accepted the
    // file too and reported the same size.
    for (const FrameRef& frame : {bmp_load_indexed(file), bmp_load24(file, palette)})
        if (frame && (!info || frame->w != info->width || frame->h != info->height))
            std::abort();

    // The results are not checked; these calls only have to return.
    bmp_loadpalette(file, palette);
    std::array<int, 10> words{};
    bmp_palette_to_master(file, palette, words, 3);
    return 0;
}
