// Commands for rectangle, text and grid slices.
#include "graphics/screen_palette.h"
#include "graphics/slices/grid_slice.h"
#include "graphics/slices/text_slice.h"
#include "graphics/ui_colors.h"
#include "script/argument_checks.h"
#include "script/commands/families.h"
#include "script/commands/slice_access.h"
#include "script/plot_strings.h"

namespace {

// The second argument is the name by which a report calls the value, so that the author can tell
// which one was bad.
bool check_color(int color, std::string_view what) {
    return script_arg_check(color, 0, master_palette_size - 1, what);
}

// Rectangles.

template <auto member>
int get_rect(int handle) {
    // One template serves every rectangle field: the member pointer in the command table says
    // which to read. The handle check passes its result straight on, so a bad handle is reported
    // there.
    return read_slice_data(check_rect_slice_handle(handle), member);
}

void setrectstyle(int handle, int style) {
    // The lower end is no_style rather than 0, so scripts may also take a rectangle's style away.
    // Only the style is filled in; the other properties are left at their defaults in the change
    // that is passed on.
    if (script_arg_check(style, SliceRectangleData::no_style, box_style_count - 1, "style"))
        set_rect_slice_property(handle, {.style = style});
}

// The colour is checked before the handle, so with a bad colour the handle is not looked at.
void setrectfgcol(int handle, int color) {
    if (check_color(color, "fgcol"))
        set_rect_slice_property(handle, {.fgcol = color});
}

void setrectbgcol(int handle, int color) {
    if (check_color(color, "bgcol"))
        set_rect_slice_property(handle, {.bgcol = color});
}

void setrectborder(int handle, int border) {
    // Borders share the count of box styles as their upper end, but start at their own value for
    // no border.
    if (script_arg_check(border, box_border::none, box_style_count - 1, "border"))
        set_rect_slice_property(handle, {.border = border});
}

void setrecttrans(int handle, int fill) {
    // The number is checked as an int before the cast, so the enum never holds a value outside
    // solid to hollow.
    if (script_arg_check(fill, static_cast<int>(BoxFill::solid), static_cast<int>(BoxFill::hollow),
                         "transparency"))
        set_rect_slice_property(handle, {.translucent = static_cast<BoxFill>(fill)});
}

// A bad style still yields a rectangle.
int createrect(int width, int height, int style) {
    // The handle has to exist before the style is set, because setrectstyle() finds the slice
    // through it.
    const int handle = create_plotslice_handle(new_script_slice(SliceKind::rectangle, width, height));
    setrectstyle(handle, style);
    return handle;
}

// Text.

template <auto member>
int get_text(int handle) {
    return read_slice_data(check_text_slice_handle(handle), member);
}

void setslicetext(int handle, int string) {
    // Slices take these two characters to mean "no change", even from a script.
    constexpr std::string_view keep_text = "\x01\xff";

    // The slice is looked up before the string number is tested, and the test below runs even
    // without a slice, so a script with both wrong hears about both.
    Slice* slice = check_text_slice_handle(handle);
    if (!check_string_id_arg(string) || !slice)
        return;
    const std::string& text = plotstrings[string].text;
    // For the special text an empty set of changes is passed, which leaves the slice's text as it
    // is. Any other string, an empty one included, becomes the new text.
    ChangeTextSlice(slice, text == keep_text ? TextChanges{} : TextChanges{.text = text});
}

// Only the colour is named in the changes; wrapping, outline and the text itself stay as they are.
// The colour is checked only once the slice is known to be good.
void settextcolor(int handle, int color) {
    if (Slice* slice = check_text_slice_handle(handle); slice && check_color(color, "color"))
        ChangeTextSlice(slice, {.col = color});
}

void settextbg(int handle, int color) {
    if (Slice* slice = check_text_slice_handle(handle); slice && check_color(color, "color"))
        ChangeTextSlice(slice, {.bgcol = color});
}

// Any slice that passes the handle check will do, and there is no range to test since both values
// are valid.
void setwrap(int handle, bool wrap) {
    if (Slice* slice = check_text_slice_handle(handle))
        ChangeTextSlice(slice, {.wrap = wrap});
}

void setoutline(int handle, bool outline) {
    if (Slice* slice = check_text_slice_handle(handle))
        ChangeTextSlice(slice, {.outline = outline});
}

// Grids.

constexpr int same_count = 0;

// Works like get_rect() and get_text(), but with the handle check for grids.
template <auto member>
int get_grid(int handle) {
    return read_slice_data(check_grid_slice_handle(handle), member);
}

int creategrid(int width, int height, int rows, int columns) {
    Slice* slice = new_script_slice(SliceKind::grid, width, height);
    // Rows and columns are set on the slice itself, so this needs no handle and the script never
    // sees a grid without its shape.
    ChangeGridSlice(slice, rows, columns);
    return create_plotslice_handle(slice);
}

// The other count is passed as same_count, so 3 rows goes out as 3 and 0 and the columns stay. As
// same_count is 0, a script that asks for 0 rows changes nothing either.
void setgridrows(int handle, int rows) {
    if (Slice* slice = check_grid_slice_handle(handle))
        ChangeGridSlice(slice, rows, same_count);
}

void setgridcolumns(int handle, int columns) {
    if (Slice* slice = check_grid_slice_handle(handle))
        ChangeGridSlice(slice, same_count, columns);
}

void showgridlines(int handle, bool shown) {
    // The flag is written directly because it doesn't affect how the grid is divided. A bad handle
    // leaves no grid data, which the condition catches.
    if (auto* grid = slice_data<SliceGridData>(check_grid_slice_handle(handle)))
        grid->show = shown;
}

// The getters are told apart only by their member pointers, so an entry must pair a field with the
// template for its own kind of slice. Text slices have no creating function of their own, as they
// take no arguments.
constexpr Command commands[] = {
    command<createrect>("createrect"),
    command<slice_is<SliceKind::rectangle>>("sliceisrect"),
    command<get_rect<&SliceRectangleData::style>>("getrectstyle"),
    command<get_rect<&SliceRectangleData::fgcol>>("getrectfgcol"),
    command<get_rect<&SliceRectangleData::bgcol>>("getrectbgcol"),
    command<get_rect<&SliceRectangleData::border>>("getrectborder"),
    command<get_rect<&SliceRectangleData::translucent>>("getrecttrans"),
    command<setrectstyle>("setrectstyle"),
    command<setrectfgcol>("setrectfgcol"),
    command<setrectbgcol>("setrectbgcol"),
    command<setrectborder>("setrectborder"),
    command<setrecttrans>("setrecttrans"),

    command("createtext", [] { return create_plotslice_handle(new_script_slice(SliceKind::text)); }),
    command<slice_is<SliceKind::text>>("sliceistext"),
    command<get_text<&SliceTextData::col>>("gettextcolor"),
    command<get_text<&SliceTextData::bgcol>>("gettextbg"),
    command<get_text<&SliceTextData::wrap>>("getwrap"),
    command<get_text<&SliceTextData::outline>>("getoutline"),
    command<setslicetext>("setslicetext"),
    command<settextcolor>("settextcolor"),
    command<settextbg>("settextbg"),
    command<setwrap>("setwrap"),
    command<setoutline>("setoutline"),

    command<creategrid>("creategrid"),
    command<slice_is<SliceKind::grid>>("sliceisgrid"),
    command<get_grid<&SliceGridData::rows>>("getgridrows"),
    command<get_grid<&SliceGridData::cols>>("getgridcolumns"),
    command<get_grid<&SliceGridData::show>>("gridlinesshown"),
    command<setgridrows>("setgridrows"),
    command<setgridcolumns>("setgridcolumns"),
    command<showgridlines>("showgridlines"),
};

} // namespace

CommandFamily rect_text_grid_commands() {
    return commands;
}
