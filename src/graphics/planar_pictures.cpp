/*
 * Reads and writes 320x200 pictures that lie in a file one after another, each split into four
 * planes. Loading and saving share one walk over the pixels, so the nth byte of a picture belongs
 * to the nth pixel visited in both directions.
 */
#include "graphics/planar_pictures.h"

#include "foundation/binary_file.h"
#include "foundation/debug_log.h"

#include <string>

namespace {

// Plane p holds the columns p, p + 4, p + 8 and so on, row by row.
constexpr int plane_count = 4;

// The pixel at x = 5, y = 2 is in plane 1, at byte 1 * 16000 + 2 * 80 + 1 = 16161 of its picture.
// Rows of a const Frame are still writable, which lets loadpage fill its destination through this
// walk.
void for_each_pixel_in_file_order(const Frame& frame, auto visit) {
    for (int plane = 0; plane < plane_count; ++plane)
        for (int y = 0; y < picture_height; ++y)
            for (int x = plane; x < picture_width; x += plane_count)
                visit(frame.row(y)[x]);
}

bool holds_a_picture(const Frame& frame, std::string_view caller) {
    if (frame.w >= picture_width && frame.h >= picture_height)
        return true;
    debug("{}: a frame of {}x{} is too small for a picture", caller, frame.w, frame.h);
    return false;
}

} // namespace

FrameRef loadpage(std::string_view file, int number) {
    FrameRef picture = frame_create(picture_width, picture_height);
    return loadpage(file, number, *picture) ? picture : nullptr;
}

bool loadpage(std::string_view file, int number, Frame& destination) {
    File source(file, FileMode::read);
    if (!source || !holds_a_picture(destination, "loadpage"))
        return false;
    // In 64 bits, because picture 33555 already starts beyond the range of a 32-bit int.
    const std::int64_t offset = std::int64_t{number} * picture_bytes;
    if (number < 0 || source.size() < offset + picture_bytes) {
        debug("loadpage: wanted page {}; {} is only {} bytes", number, file, source.size());
        return false;
    }

    source.seek(offset);
    const std::string planes = source.read_bytes(picture_bytes);
    const char* next = planes.data();
    for_each_pixel_in_file_order(destination, [&](std::uint8_t& pixel) { pixel = *next++; });
    return true;
}

bool page_save(std::string_view file, int number, const Frame& source) {
    // Refusing before the file is opened leaves it untouched.
    if (number < 0 || !holds_a_picture(source, "page_save"))
        return false;
    std::string planes;
    for_each_pixel_in_file_order(source, [&](std::uint8_t pixel) { planes += static_cast<char>(pixel); });

    File target(file, FileMode::update);
    target.seek(std::int64_t{number} * picture_bytes);
    target.write(planes);
    // Opening, seeking and writing are not checked one by one; the result of close is all the
    // caller learns.
    return target.close();
}
