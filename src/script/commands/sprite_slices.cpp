// Commands for the slices that show a sprite.
#include "graphics/slices/slice_names.h"
#include "graphics/sprite_types.h"
#include "script/commands/families.h"
#include "script/commands/slice_access.h"

#include <fmt/core.h>

namespace {

// Null after reporting a bad handle.
const SliceSpriteData* checked_sprite(int handle) {
    // The handle check may give null, which goes through slice_data, so callers have a single
    // pointer to test.
    return slice_data<SliceSpriteData>(check_sprite_slice_handle(handle));
}

// The sprite type is fixed when the command table is built, so a script chooses a type by the name
// of the command and can't pass a wrong number for it.
template <int type>
int load(int number, int palette) {
    return new_sprite_slice_for_script(type, number, palette);
}

// Only the palette is named in the last argument, and its other fields keep their defaults. The
// slice and its handle stay the same, so the script can go on using the handle.
template <int type>
void replace(int handle, int number, int palette) {
    replace_sprite_of_slice(handle, type, number, {.pal = palette});
}

// Only the picture is copied, not the position or any other field that all slices have.
int clonesprite(int handle) {
    const SliceSpriteData* sprite = checked_sprite(handle);
    // A new sprite takes just its type, record and palette. The frame and the flips have to be
    // added in a second step.
    const int clone =
        sprite ? new_sprite_slice_for_script(sprite->spritetype, sprite->record, sprite->pal) : 0;
    // A handle other than 0 also proves that the source sprite was found, so it can be read again
    // here. If no sprite was made, the script gets the 0.
    if (clone != 0)
        replace_sprite_of_slice(
            clone, sprite->spritetype, sprite->record,
            {.frame = sprite->frame, .flipHoriz = sprite->flipHoriz, .flipVert = sprite->flipVert});
    return clone;
}

void freesprite(int handle) {
    // A bad handle is reported at the warning level, as it is in freeslice.
    Slice* slice = check_slice_handle(handle, error_level::warning);
    if (!slice)
        return;
    // Slices of other kinds are left alone, and the error names the kind that was found. Scripts
    // free those with freeslice.
    if (slice->SliceType == SliceKind::sprite)
        DeleteSlice(slice);
    else
        Scripterr(fmt::format("free sprite: slice {} is a {}", handle, SliceTypeName(slice)),
                  error_level::bad_operation);
}

// The member may be a number or a flag, since read_slice_data casts either to int; a flag comes
// out as 0 or 1. A bad handle gives 0 too.
template <auto member>
int get(int handle) {
    return read_slice_data(check_sprite_slice_handle(handle), member);
}

int getspritetype(int handle) {
    // This answers for a good handle whose slice shows no sprite. A bad handle gives 0 instead.
    constexpr int no_sprite = -1;

    // The general check is used on purpose, as the sprite check would not let a slice of another
    // kind get as far as the -1.
    const Slice* slice = check_slice_handle(handle);
    if (!slice)
        return 0;
    const auto* sprite = slice_data<SliceSpriteData>(slice);
    return sprite ? sprite->spritetype : no_sprite;
}

int spriteframecount(int handle) {
    const SliceSpriteData* sprite = checked_sprite(handle);
    // The count belongs to the sprite type, so two sprites of one type have the same number of
    // frames whatever their records.
    return sprite ? sprite_types[sprite->spritetype].frames : 0;
}

// This and setspriteframe take the handle of any slice and leave the sprite's own data to
// ChangeSpriteSlice. The flip commands need that data themselves, so they use the sprite check.
void setspritepalette(int handle, int palette) {
    if (Slice* slice = check_slice_handle(handle))
        ChangeSpriteSlice(slice, {.pal = palette});
}

void setspriteframe(int handle, int frame) {
    if (Slice* slice = check_slice_handle(handle))
        ChangeSpriteSlice(slice, {.frame = frame});
}

void horizflipsprite(int handle, bool flipped) {
    // The present type and record are passed back in, so the picture stays the same and only the
    // flip is asked for. The flag is set, not toggled: flipping twice with true leaves the sprite
    // flipped.
    if (const SliceSpriteData* sprite = checked_sprite(handle))
        replace_sprite_of_slice(handle, sprite->spritetype, sprite->record, {.flipHoriz = flipped});
}

void vertflipsprite(int handle, bool flipped) {
    if (const SliceSpriteData* sprite = checked_sprite(handle))
        replace_sprite_of_slice(handle, sprite->spritetype, sprite->record, {.flipVert = flipped});
}

void placespriteslice(int handle, int x, int y) {
    // Unlike placesprite, which moves a slice of any kind, this accepts sprites only. Both
    // coordinates are written without limits.
    if (Slice* slice = check_sprite_slice_handle(handle)) {
        slice->X = x;
        slice->Y = y;
    }
}

// Each sprite type needs an entry in both the load and the replace group. The getters name a
// member of SliceSpriteData, so a new readable field needs no function of its own.
constexpr Command commands[] = {
    command<load<sprite_type::hero>>("loadherosprite"),
    command<load<sprite_type::small_enemy>>("loadsmallenemysprite"),
    command<load<sprite_type::medium_enemy>>("loadmediumenemysprite"),
    command<load<sprite_type::large_enemy>>("loadlargeenemysprite"),
    command<load<sprite_type::walkabout>>("loadwalkaboutsprite"),
    command<load<sprite_type::weapon>>("loadweaponsprite"),
    command<load<sprite_type::attack>>("loadattacksprite"),
    command<load<sprite_type::box_border>>("loadbordersprite"),
    command<load<sprite_type::portrait>>("loadportraitsprite"),

    command<replace<sprite_type::hero>>("replaceherosprite"),
    command<replace<sprite_type::small_enemy>>("replacesmallenemysprite"),
    command<replace<sprite_type::medium_enemy>>("replacemediumenemysprite"),
    command<replace<sprite_type::large_enemy>>("replacelargeenemysprite"),
    command<replace<sprite_type::walkabout>>("replacewalkaboutsprite"),
    command<replace<sprite_type::weapon>>("replaceweaponsprite"),
    command<replace<sprite_type::attack>>("replaceattacksprite"),
    command<replace<sprite_type::box_border>>("replacebordersprite"),
    command<replace<sprite_type::portrait>>("replaceportraitsprite"),

    command<clonesprite>("clonesprite"),
    command<freesprite>("freesprite"),

    command<slice_is<SliceKind::sprite>>("sliceissprite"),
    command<getspritetype>("getspritetype"),
    command<get<&SliceSpriteData::record>>("getspritesetnumber"),
    command<get<&SliceSpriteData::pal>>("getspritepalette"),
    command<get<&SliceSpriteData::frame>>("getspriteframe"),
    command<get<&SliceSpriteData::flipHoriz>>("spriteishorizflipped"),
    command<get<&SliceSpriteData::flipVert>>("spriteisvertflipped"),
    command<spriteframecount>("spriteframecount"),

    command<setspritepalette>("setspritepalette"),
    command<setspriteframe>("setspriteframe"),
    command<horizflipsprite>("horizflipsprite"),
    command<vertflipsprite>("vertflipsprite"),
    command<placespriteslice>("placespriteslice"),
};

} // namespace

CommandFamily sprite_slice_commands() {
    // The conversion refers to a table made at compile time, so no set-up has to run before this
    // is called.
    return commands;
}
