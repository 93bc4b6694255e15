// What each type of slice holds beyond the common fields. Colours are indices into the master palette.
#pragma once

#include "graphics/map_layer.h"
#include "graphics/sprite_types.h"
#include "graphics/widgets/boxes.h"

#include <string>
#include <variant>

struct SliceRectangleData {
    static constexpr int no_style = -1;

    int fgcol = 0;
    int bgcol = 0;
    int border = box_border::line;
    BoxFill translucent = BoxFill::solid;
    int fuzzfactor = default_fuzz_percent;
    int style = no_style;
    bool style_loaded = false; // The colours and the border have been taken from the style.
};

struct SliceTextData {
    std::string s{};
    int col = 0; // 0 stands for the interface's text colour.
    int bgcol = 0;
    bool outline = false;
    bool wrap = false;

    int insert = 0; // where the insertion cursor is in the text
    bool show_insert = false;
    int insert_tog = 0;

    int first_line = 0;
    int line_limit = 0; // 0 shows every line, a negative limit none.
    int line_count = 0; // as of the last wrapping
};

struct SliceSpriteData {
    int spritetype = 0;
    int record = 0;
    int pal = default_palette;
    int frame = 0;
    bool flipHoriz = false;
    bool flipVert = false;
    bool loaded = false; // img matches the numbers above.
    SpritePair img{};
};

// The pointers are borrowed: whoever frees a layer or a tileset takes it out of its slice first.
struct SliceMapData {
    bool transparent = false;
    OverheadMode overlay = OverheadMode::all_tiles;
    const TilesetData* tileset = nullptr;
    const TileMap* tiles = nullptr;
    const TileMap* pass = nullptr;
};

struct SliceGridData {
    bool show = false; // Draw the lines.
    int rows = 1;
    int cols = 1;
};

struct SliceMenuData {
    int selected = 0;
    int tog = 0;
};

struct SliceMenuItemData {
    int ordinal = 0;
    std::string caption{};
    bool disabled = false;
};

using SliceTypeData = std::variant<std::monostate, SliceRectangleData, SliceTextData, SliceSpriteData,
                                   SliceMapData, SliceGridData, SliceMenuData, SliceMenuItemData>;
