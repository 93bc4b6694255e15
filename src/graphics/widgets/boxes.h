// Boxes: a fill, an edge line and the decorated border of one of the game's box styles.
#pragma once

struct Frame;

// Scripts and slice files see these numbers; any other one fills nothing.
enum class BoxFill { solid = 0, fuzzy = 1, hollow = 2 };

// A border is the number of the box style whose pictures decorate the box, or one of these.
namespace box_border {
constexpr int line = -1;
constexpr int none = -2;
} // namespace box_border

constexpr int default_fuzz_percent = 50;

// Whether the number, counted from 0, names a box style.
bool is_box_style(int style);

struct BoxLook {
    int fill_color = 0;
    int edge_color = 0;
    BoxFill fill = BoxFill::solid;
    int border = box_border::line;
    int fuzz_percent = default_fuzz_percent;
};

// A decorated border reaches 8 pixels beyond the box, and drawing it resets the clip rectangle.
void edgebox_draw(int x, int y, int w, int h, const BoxLook& look, Frame* frame);
void edgebox_on_page(int x, int y, int w, int h, const BoxLook& look, int page);

struct BoxOptions {
    bool fuzzy = false;
    bool no_border = false; // The edge line is still drawn.
};

// These count box styles from 0. The first takes the top-left corner, the second the centre.
void edgeboxstyle(int x, int y, int w, int h, int style, int page, BoxOptions options = {});
void centerbox_style(int x, int y, int w, int h, int style, int page, BoxOptions options = {});

// These count box styles from 1.
void centerbox(int x, int y, int w, int h, int style_from_1, int page);
void centerbox_fuzzy(int x, int y, int w, int h, int style_from_1, int page);
