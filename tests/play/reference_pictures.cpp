/*
 * Compares the picture a game last showed with a PNG kept under the same name, pixel by pixel,
 * after turning palette indices into colours. Zero differences pass. Otherwise the shown picture
 * is written out, and the failure message names both files.
 */
#include "play/reference_pictures.h"

#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "support/png_file.h"

#include <fmt/core.h>

namespace {

Color shown_color(const Play& game, int x, int y) {
    return fake_backend.palette[game.picture().at(x, y)];
}

int count_differences(const Play& game, const PngPicture& kept) {
    const ShownPicture& shown = game.picture();
    // A different size counts as every shown pixel differing, so the loop below never asks for a
    // pixel beyond the kept picture.
    if (kept.width != shown.width || kept.height != shown.height)
        return shown.width * shown.height;
    int differences = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            differences += kept.at(x, y) != shown_color(game, x, y);
    return differences;
}

} // namespace

testing::AssertionResult looks_as_before(const Play& game, const std::string& name) {
    const std::string kept_file = fmt::format("{}/{}.png", VELDTARN_REFERENCE_PICTURES, name);
    const std::optional<PngPicture> kept = read_png_file(kept_file);
    // The -1 marks a picture that could not be read, so that it is not taken for the 0 that
    // passes.
    const int differences = kept ? count_differences(game, *kept) : -1;
    if (differences == 0)
        return testing::AssertionSuccess();

    const std::string shown_file = path_join(program_folder(), fmt::format("play_pictures/{}.png", name));
    const ShownPicture& shown = game.picture();
    write_png_file(shown_file, shown.width, shown.height,
                   [&](int x, int y) { return shown_color(game, x, y); });
    testing::AssertionResult failure = testing::AssertionFailure();
    if (kept)
        failure << differences << " pixels differ from " << kept_file;
    else
        failure << "no picture is kept as " << kept_file;
    return failure << "; the picture shown is in " << shown_file;
}
