/*
 * Turns the text box held in a TextBoxState into a tree of slices and keeps that tree up to date.
 * The portrait has to be chosen first, because building reads it from the state and not from the
 * box. Building hangs the frame, with its lines and portrait, and the panel of answers under one
 * root, state.slice, which is also the handle for deletion. The text starts hidden; refreshing
 * then sets how many lines show and which answer is highlighted, finding the slices by lookup code
 * and passing over those that are gone.
 */
#include "world/text_box_slices.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/heroes.h"
#include "graphics/font.h"
#include "graphics/slices/game_slices.h"
#include "graphics/slices/rectangle_slice.h"
#include "graphics/slices/slice_names.h"
#include "graphics/slices/slice_tree.h"
#include "graphics/slices/sprite_slice.h"
#include "graphics/slices/text_slice.h"
#include "graphics/ui_colors.h"
#include "world/party.h"

#include <algorithm>

namespace {

constexpr int margin = 4;
constexpr int box_width = 312;
constexpr int full_height = 88;
constexpr int layout_step = 4; // the unit of a box's position and shrink
constexpr int line_height = 10;

// Zero lifts the limit on lines, so hiding the whole text takes a negative value.
constexpr int no_lines_shown = -1;
constexpr int all_lines_shown = 0;

constexpr std::array<int, 2> choice_lookups{slice_lookup::textbox_choice0, slice_lookup::textbox_choice1};

// A rectangle in the box's style or, without a fill, a container that draws nothing.
Slice* new_panel(Slice* parent, const TextBox& box, std::optional<BoxFill> fill) {
    // The container takes a position, size and children just as the rectangle does, so callers
    // need no separate case for a box without a frame.
    if (!fill)
        return NewSliceByType(SliceKind::container, parent);
    Slice* panel = NewSliceByType(SliceKind::rectangle, parent);
    ChangeRectangleSlice(panel, {.style = box.box_style, .translucent = fill});
    return panel;
}

Slice* new_filling_container(Slice* parent) {
    Slice* container = NewSliceByType(SliceKind::container, parent);
    container->Fill = true;
    return container;
}

void center_horizontally(Slice* slice) {
    slice->AlignHoriz = slice->AnchorHoriz = SliceEdge::center;
}

Slice* build_frame(Slice* root, const TextBox& box) {
    const BoxFill fill = box.opaque ? BoxFill::solid : BoxFill::fuzzy;
    Slice* frame = new_panel(root, box, box.no_box ? std::nullopt : std::optional(fill));
    frame->X = margin;
    // A vertical_position of 10 puts the top edge at 4 + 4 * 10 = 44.
    frame->Y = margin + layout_step * box.vertical_position;
    frame->Width = box_width;
    frame->Height = textbox_height(box);
    return frame;
}

void build_lines(Slice* frame, const TextBox& box) {
    Slice* padding = new_filling_container(frame);
    padding->PaddingLeft = padding->PaddingRight = 4;
    padding->PaddingTop = padding->PaddingBottom = 3;

    std::string text;
    // The author's line breaks are kept as they are, which is why wrapping is turned off below.
    for (const std::string& line : box.lines)
        text += line + '\n';
    Slice* lines = NewSliceByType(SliceKind::text, padding, slice_lookup::textbox_text);
    lines->Fill = true;
    const int color = box.text_color > 0 ? box.text_color : ui_colors[ui_color::text];
    ChangeTextSlice(lines, {.text = text, .col = color, .outline = true, .wrap = false});
    // Without this the whole text would show until the first refresh.
    slice_data<SliceTextData>(lines)->line_limit = no_lines_shown;
}

void build_portrait(Slice* frame, const TextBox& box, SpriteChoice portrait) {
    // The holder is a child of the frame, so the portrait's position counts from the frame's
    // corner and moves with the box. Its fill does not follow the box's opaque setting.
    Slice* holder = new_panel(frame, box, box.portrait_box ? std::optional(BoxFill::fuzzy) : std::nullopt);
    holder->X = box.portrait_position.x;
    holder->Y = box.portrait_position.y;
    holder->Width = sprite_types[sprite_type::portrait].width;
    holder->Height = sprite_types[sprite_type::portrait].height;
    ChangeSpriteSlice(
        NewSliceByType(SliceKind::sprite, holder, slice_lookup::textbox_portrait),
        {.spritetype = sprite_type::portrait, .record = portrait.picture, .pal = portrait.palette});
}

// From the middle of the screen: just below the box, or at the top when the box leaves no room there.
int choice_offset(const TextBox& box) {
    constexpr int lowest = 60;
    constexpr int top_of_screen = -80;
    constexpr int gap = 12;
    // Position 5 without shrink gives 20, so the offset is 32. Position 15 gives 60, which still
    // counts as room, and the offset is 72; position 16 gives 64 and sends the panel to -80 + 12 =
    // -68.
    const int below_box = layout_step * (box.vertical_position - box.shrink);
    return (below_box > lowest ? top_of_screen : below_box) + gap;
}

void build_choice(Slice* root, const TextBox& box) {
    constexpr int side_room = 10;
    constexpr int top_room = 2;
    Slice* panel = new_panel(root, box, BoxFill::solid);
    center_horizontally(panel);
    panel->AlignVert = panel->AnchorVert = SliceEdge::center;
    panel->Y = choice_offset(box);
    // The longer answer sets the width, with 5 pixels to spare on either side once the text is
    // centred.
    panel->Width =
        glyph_size * std::max(size_of(box.choices[0].text), size_of(box.choices[1].text)) + side_room;
    // Two answers make 2 * 10 + 2 * 2 = 24 pixels, with the answers at 2 and 12.
    panel->Height = size_of(box.choices) * line_height + 2 * top_room;

    for (int choice = 0; choice < size_of(box.choices); ++choice) {
        Slice* answer = NewSliceByType(SliceKind::text, panel, choice_lookups[choice]);
        center_horizontally(answer);
        answer->Y = top_room + choice * line_height;
        ChangeTextSlice(answer, {.text = box.choices[choice].text, .col = ui_colors[ui_color::menu_item]});
    }
}

SpriteChoice portrait_of_slot(int slot) {
    // The index is checked before the slot is read, so a rank or slot number that fits nobody ends
    // as no picture.
    if (!valid_index(party_slots, slot) || !slot_has_hero(slot))
        return {.picture = no_picture};
    // A party slot holds the hero's number plus one.
    return loadherodata(party_slots[slot] - 1).portrait;
}

// Scripts can free or replace any of the box's slices, so they are looked up afresh.
SliceTextData* find_text(const TextBoxState& state, int lookup) {
    return slice_data<SliceTextData>(LookupSliceFrom(lookup, state.slice));
}

} // namespace

int textbox_height(const TextBox& box) {
    // A shrink of zero or more is the author's own choice: 3 gives 88 - 4 * 3 = 76. A negative one
    // asks for a height that fits the text.
    if (box.shrink >= 0)
        return full_height - layout_step * box.shrink;
    constexpr std::array<int, text_box_line_count> height_by_last_line{16, 32, 40, 50, 60, 70, 80, 90};
    // Searching from the end finds the last line with visible text, so blank lines between others
    // still count. If that is the third line, the height is 40; a box with nothing but blanks gets
    // the full height.
    for (int line = text_box_line_count - 1; line >= 0; --line) {
        if (!trim(box.lines[line]).empty())
            return height_by_last_line[line];
    }
    return full_height;
}

void load_textbox_portrait(const TextBox& box, TextBoxState& state) {
    switch (box.portrait_type) {
    case PortraitType::fixed:
        state.portrait = box.portrait;
        break;
    case PortraitType::hero_by_rank:
        // For both hero types the picture field holds a rank or slot number instead of a picture,
        // and the palette comes from the hero as well.
        state.portrait = portrait_of_slot(nth_active_party_slot(box.portrait.picture));
        break;
    case PortraitType::hero_by_slot:
        state.portrait = portrait_of_slot(box.portrait.picture);
        break;
    default:
        state.portrait = {.picture = no_picture};
        break;
    }
}

void build_textbox_slices(TextBoxState& state) {
    delete_textbox_slices(state);
    const TextBox& box = state.record;
    // The root fills the layer, so the frame and the answers are placed relative to the whole
    // layer and not to each other.
    state.slice = new_filling_container(TextBoxLayerSlice);
    Slice* frame = build_frame(state.slice, box);
    build_lines(frame, box);
    if (state.portrait.picture >= 0)
        build_portrait(frame, box, state.portrait);
    if (box.has_choice)
        build_choice(state.slice, box);
}

void delete_textbox_slices(TextBoxState& state) {
    DeleteSlice(state.slice);
}

void refresh_textbox_slices(const TextBoxState& state, bool all_lines) {
    if (SliceTextData* lines = find_text(state, slice_lookup::textbox_text))
        lines->line_limit = all_lines ? all_lines_shown : state.revealed_lines;

    // The blink flag switches the answer under the cursor between two colours; the other answer
    // keeps the plain menu colour.
    const int chosen_color = state.blink ? ui_color::selected_item2 : ui_color::selected_item;
    for (int choice = 0; choice < size_of(choice_lookups); ++choice) {
        if (SliceTextData* answer = find_text(state, choice_lookups[choice]))
            answer->col = ui_colors[choice == state.choice_cursor ? chosen_color : ui_color::menu_item];
    }
}
