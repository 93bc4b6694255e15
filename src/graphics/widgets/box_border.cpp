/*
 * Draws a border of sixteen kinds of piece around a box, straddling its edges. An Extent turns the
 * box into Spots along one axis, and Sides says which axis is meant, so the same functions draw
 * the horizontal and the vertical sides. The pieces overlap, so order counts: the repeated ones
 * come first, then those next to the corners, then the corners. draw_piece sets the clip for its
 * own piece, and draw_box_border resets it at the end.
 */
#include "graphics/widgets/box_border.h"

#include "foundation/numbers.h"
#include "graphics/clip.h"
#include "graphics/frame_blit.h"
#include "graphics/sprite_types.h"
#include "graphics/ui_colors.h"

#include <cstdint>

namespace {

// Boxes may lie anywhere in 32 bits, so their far edges need more.
using Coordinate = std::int64_t;

constexpr int piece_size = sprite_types[sprite_type::box_border].width;
constexpr int overhang = piece_size / 2;

// A side longer than this has room for the two pieces that adjoin its corners.
constexpr int room_for_end_pieces = 26;

// The frames of a border sprite, in reading order.
enum class Piece {
    // The value of a Piece is its frame number in the sprite, so the order must match the picture.
    top_left,
    top_start,
    top,
    top_end,
    top_right,
    left_start,
    right_start,
    left,
    right,
    left_end,
    right_end,
    bottom_left,
    bottom_start,
    bottom,
    bottom_end,
    bottom_right,
};

// Where a piece lies along one axis, and the inclusive range that it is cut to.
struct Spot {
    Coordinate at = 0;
    Coordinate from = int32_min;
    Coordinate to = int32_max;
};

// The box along one axis.
struct Extent {
    Coordinate start = 0;
    Coordinate length = 0;

    Coordinate end() const { return start + length; }

    // The pieces on an edge straddle it, but never reach out past the opposite one.
    Spot near_edge() const { return {.at = start - overhang, .to = end() - 1}; }
    // With start 100 and length 4, the near piece begins at 92 and is cut after 103; the far one
    // begins at 96 and is cut before 100.
    Spot far_edge() const { return {.at = end() - overhang, .from = start}; }

    // A side from 100 with length 50 has its corners at 92 and 142; the pieces that adjoin them
    // lie at 108 and 126.
    Spot after_corner() const { return {.at = start + overhang}; }
    Spot before_corner() const { return {.at = end() - overhang - piece_size}; }
    Spot between_corners() const {
        return {.at = start + overhang, .from = start + overhang, .to = end() - overhang - 1};
    }
};

struct SidePieces {
    Piece start, middle, end;
};

// Two opposite sides of the box.
struct Sides {
    bool horizontal;
    SidePieces near, far;
};

constexpr Sides top_and_bottom{.horizontal = true,
                               .near = {Piece::top_start, Piece::top, Piece::top_end},
                               .far = {Piece::bottom_start, Piece::bottom, Piece::bottom_end}};
constexpr Sides left_and_right{.horizontal = false,
                               .near = {Piece::left_start, Piece::left, Piece::left_end},
                               .far = {Piece::right_start, Piece::right, Piece::right_end}};

// Holds references, so it must not outlive the pieces and the frame.
struct Border {
    const SpritePair& pieces;
    Frame& frame;
    Extent x, y;

    const Extent& along(const Sides& sides) const { return sides.horizontal ? x : y; }
    const Extent& across(const Sides& sides) const { return sides.horizontal ? y : x; }
};

void draw_piece(const Border& border, Piece piece, Spot x, Spot y) {
    clip_set(saturate_to_int32(x.from), saturate_to_int32(y.from), saturate_to_int32(x.to),
             saturate_to_int32(y.to), &border.frame);
    frame_blit_scaled(border.pieces.sprite.at(static_cast<int>(piece)), border.pieces.palette.get(),
                      saturate_to_int32(x.at), saturate_to_int32(y.at), 1, Blit::transparent, border.frame);
}

void draw_on_side(const Border& border, const Sides& sides, Piece piece, Spot along, Spot across) {
    if (sides.horizontal)
        draw_piece(border, piece, along, across);
    else
        draw_piece(border, piece, across, along);
}

void draw_middle_pair(const Border& border, const Sides& sides, Spot along) {
    draw_on_side(border, sides, sides.near.middle, along, border.across(sides).near_edge());
    draw_on_side(border, sides, sides.far.middle, along, border.across(sides).far_edge());
}

// Only the pieces that touch the frame are visited, however long the sides are.
void draw_repeated_pieces(const Border& border, const Sides& sides) {
    const Extent& extent = border.along(sides);
    // With start 100 and length 50, on a frame that is large enough, pieces go to 108 and 124; the
    // next, at 140, would be past 126. The end piece, laid at 126 later, covers what is left up to
    // the corner.
    const Coordinate last =
        min_int64(extent.before_corner().at, sides.horizontal ? border.frame.w : border.frame.h);
    Coordinate at = extent.after_corner().at;
    // The remainder keeps the spacing: -40 becomes -8, and the pieces left out, at -40 and -24,
    // end before 0.
    if (at < 0)
        at %= piece_size;
    for (; at <= last; at += piece_size)
        draw_middle_pair(border, sides, {.at = at});
}

void draw_end_pieces(const Border& border, const Sides& sides) {
    const Extent& extent = border.along(sides);
    const auto draw_ends = [&](const SidePieces& side, Spot edge) {
        // Below a length of 48 the two overlap, and the start piece, drawn second, lies on top.
        draw_on_side(border, sides, side.end, extent.before_corner(), edge);
        draw_on_side(border, sides, side.start, extent.after_corner(), edge);
    };
    if (extent.length > room_for_end_pieces) {
        draw_ends(sides.near, border.across(sides).near_edge());
        draw_ends(sides.far, border.across(sides).far_edge());
    } else if (extent.length > piece_size) {
        // Sides of 17 to 26 get a single middle piece, cut to the gap: from 100 with length 20, it
        // shows at 108 to 111. Up to 16 the corners alone cover the side.
        draw_middle_pair(border, sides, extent.between_corners());
    }
}

void draw_corners(const Border& border) {
    draw_piece(border, Piece::top_left, border.x.near_edge(), border.y.near_edge());
    draw_piece(border, Piece::top_right, border.x.far_edge(), border.y.near_edge());
    draw_piece(border, Piece::bottom_left, border.x.near_edge(), border.y.far_edge());
    draw_piece(border, Piece::bottom_right, border.x.far_edge(), border.y.far_edge());
}

} // namespace

void draw_box_border(int x, int y, int w, int h, int style, Frame& frame) {
    const int sprite_from_1 = ui_colors[ui_color::box_border_sprite(style)];
    if (sprite_from_1 <= 0)
        return;
    SpritePair pieces;
    load_sprite_pair(pieces, sprite_type::box_border, sprite_from_1 - 1);
    if (!pieces.sprite)
        return;

    const Border border{.pieces = pieces, .frame = frame, .x = {x, w}, .y = {y, h}};
    draw_repeated_pieces(border, top_and_bottom);
    draw_repeated_pieces(border, left_and_right);
    draw_end_pieces(border, top_and_bottom);
    draw_end_pieces(border, left_and_right);
    draw_corners(border);
    // The clip still holds the last corner's limits, which would cut later drawing on this frame.
    clip_reset(frame);
}
