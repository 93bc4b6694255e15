/*
 * Draws sprite frames for slices, and changes, copies, saves and loads the data that selects them.
 * The picture is loaded by the first draw that finds `loaded` false, and ChangeSpriteSlice clears
 * that flag for every change except one of frame. SetSpriteFrame supplies the picture itself and
 * sets the flag, so drawing does not go to a record. The sprite type is checked when a slice is
 * created, changed or loaded from a file, since it is used as an index into sprite_types.
 */
#include "graphics/slices/sprite_slice.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "graphics/frame_blit.h"
#include "graphics/slices/slice_checks.h"
#include "graphics/slices/slice_operations.h"
#include "graphics/slices/slice_properties.h"

#include <utility>

namespace {

using Data = SliceSpriteData;

// Stands in `record` when the picture came from SetSpriteFrame.
constexpr int no_record = -1;

int checked_sprite_type(int type, std::string_view procedure) {
    if (valid_index(sprite_types, type))
        return type;
    debug("{}: invalid sprite type {}", procedure, type);
    return sprite_type::hero;
}

void take_sprite_size(Slice& slice, const Data& data) {
    slice.Width = sprite_types[data.spritetype].width;
    slice.Height = sprite_types[data.spritetype].height;
}

// The caller has already ruled out negative frames, so only the upper end is tested. A type with 8
// frames takes 0 to 7, and frame 8 is reported and leaves the old one in place.
void change_frame(Data& data, int frame) {
    const SpriteTypeInfo& type = sprite_types[data.spritetype];
    if (frame < type.frames)
        data.frame = frame;
    else
        report_slice_misuse(fmt::format("Sprite frame {} is out of range for {} sprites, valid range 0 to {}",
                                        frame, type.name, type.frames - 1));
}

// Saved files hold these names. If one were renamed, the reader would miss the value in older
// files and keep the field's default.
void sprite_properties(auto& data, const auto& property) {
    property("sprtype", data.spritetype);
    property("rec", data.record);
    property("pal", data.pal);
    property("frame", data.frame);
    property("fliph", data.flipHoriz);
    property("flipv", data.flipVert);
}

void DrawSpriteSlice(Slice& slice, int x, int y, int page) {
    auto& data = std::get<Data>(slice.SliceData);
    if (!data.loaded) {
        load_sprite_pair(data.img, data.spritetype, data.record, data.pal);
        // The size comes from the type's table entry and replaces the Width and Height that the
        // slice had until now.
        take_sprite_size(slice, data);
        data.loaded = true;
    }
    if (!data.img.sprite) {
        report_slice_fault(fmt::format("null sprite ptr for slice {}", slice.identity));
        return;
    }
    // Creating and loading a slice do not check the frame, and a change to a type with fewer
    // frames can leave it too high, so it is tested before it is used as an index.
    if (!in_range_int(data.frame, 0, sprite_types[data.spritetype].frames - 1)) {
        report_slice_fault(fmt::format("out of range frame {} for slice {}", data.frame, slice.identity));
        data.frame = 0;
    }

    frame_blit_mirrored(data.img.sprite.at(data.frame), data.img.palette.get(), x, y,
                        {.horizontal = data.flipHoriz, .vertical = data.flipVert}, Blit::transparent, page);
}

void CloneSpriteSlice(const Slice& source, Slice& copy) {
    Data data = std::get<Data>(source.SliceData);
    // The copy loads a picture of its own when it is first drawn. Emptying `img` without clearing
    // the flag would make that draw report a null sprite.
    data.loaded = false;
    data.img = {};
    copy.SliceData = std::move(data);
}

void SaveSpriteSlice(const Slice& slice, Reload::Node* node) {
    sprite_properties(std::get<Data>(slice.SliceData), PropertyWriter{node});
}

void LoadSpriteSlice(Slice& slice, Reload::Node* node) {
    auto& data = std::get<Data>(slice.SliceData);
    sprite_properties(data, PropertyReader{node});
    // The file may hold any number here, and the table is indexed with it later.
    data.spritetype = checked_sprite_type(data.spritetype, "LoadSpriteSlice");
}

} // namespace

const SliceOperations sprite_slice_operations{
    .Draw = DrawSpriteSlice, .Clone = CloneSpriteSlice, .Save = SaveSpriteSlice, .Load = LoadSpriteSlice};

Slice* NewSpriteSlice(Slice* parent, SliceSpriteData data) {
    data.spritetype = checked_sprite_type(data.spritetype, "NewSpriteSlice");
    // Replaces any palette in the data passed in. Another one can be set afterwards with
    // ChangeSpriteSlice.
    data.pal = default_palette;
    return new_typed_slice(parent, SliceKind::sprite, std::move(data));
}

void ChangeSpriteSlice(Slice* slice, const SpriteChanges& changes) {
    auto* data = checked_slice_data<Data>(slice, "ChangeSpriteSlice", "a sprite");
    if (!data)
        return;
    const auto change_picture = [data](auto& field, auto value) {
        field = value;
        data->loaded = false;
    };
    // An empty optional compares as less than any number, so one test rules out both a missing
    // value and a negative one.
    if (changes.spritetype >= 0) {
        change_picture(data->spritetype, checked_sprite_type(*changes.spritetype, "ChangeSpriteSlice"));
        take_sprite_size(*slice, *data);
    }
    if (changes.record >= 0)
        change_picture(data->record, *changes.record);
    if (changes.pal >= default_palette)
        change_picture(data->pal, *changes.pal);
    // This follows the change of type, so that the frame is measured against the new type's range.
    // It needs no reload, as drawing picks the frame out of the loaded sprite.
    if (changes.frame >= 0)
        change_frame(*data, *changes.frame);
    // The test is for presence, so that a given false takes effect too.
    if (changes.flipHoriz)
        change_picture(data->flipHoriz, *changes.flipHoriz);
    if (changes.flipVert)
        change_picture(data->flipVert, *changes.flipVert);
}

void SetSpriteFrame(Slice* slice, FrameRef frame) {
    auto* data = given_slice_data<Data>(slice, "SetSpriteFrame");
    if (!data)
        return;
    // The palette has to be looked up before the type and record are overwritten below. One that
    // is already loaded is kept.
    if (!data->img.palette)
        data->img.palette = palette16_get(data->pal, data->spritetype, data->record);
    // The size is read before the frame is moved away. A null frame gives a size of 0.
    slice->Width = frame ? frame->w : 0;
    slice->Height = frame ? frame->h : 0;
    data->img.sprite = std::move(frame);
    data->loaded = true;
    data->spritetype = sprite_type::hero;
    data->record = no_record;
}

SliceSpriteData* GetSpriteSliceData(Slice* slice) {
    return given_slice_data<Data>(slice, "GetSpriteSliceData");
}
