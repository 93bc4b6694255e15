// Commands that find, make and remove NPCs, and that change their definitions and what they are allowed.

#include "graphics/sprite_files.h"
#include "graphics/sprite_types.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "script/errors.h"
#include "script/npc_references.h"
#include "world/collision.h"
#include "world/npc_movement.h"

#include <fmt/format.h>

namespace {

// Commands that give a reference give this for no NPC, although it also names definition 0.
constexpr int no_reference = 0;

// Of a hidden NPC too; -1 for a free slot.
int definition_of(const NPCInst& npc) {
    // An NPC's id holds its definition number plus 1, negative while the NPC is hidden, and 0
    // marks a free slot. Ids 5 and -5 both give definition 4. The wrapping forms keep even the
    // lowest int from overflowing.
    return wrapping_sub(wrapping_abs(npc.id), 1);
}

// Finding.

constexpr int how_many = -1;

// The reference of one of the visible NPCs that match, or how many there are.
int search_visible_npcs(int copy, const auto& matches) {
    // copy counts from 0, so copy 2 is the third match in slot order. how_many is -1, which found
    // never equals, so the loop then runs to the end and the total is returned.
    int found = 0;
    for (int slot = 0; slot < npc_instance_count; ++slot) {
        // The order of the tests matters: found goes up only for a visible NPC that matches. Its
        // old value is compared, which is what makes the first match copy 0.
        if (npc_instances[slot].id > 0 && matches(npc_instances[slot]) && found++ == copy)
            return npc_slot_reference(slot);
    }
    return copy == how_many ? found : no_reference;
}

// A number that names no definition gives no_reference before any instance is looked for.
int npcreference(int definition, int copy) {
    const auto slot = is_npc_definition(definition) ? npc_ref_to_instance(definition, copy) : std::nullopt;
    return slot ? npc_slot_reference(*slot) : no_reference;
}

// Hidden NPCs are left out, since the search skips ids that are not positive.
int npccopycount(int definition) {
    if (!is_npc_definition(definition))
        return 0;
    return search_visible_npcs(how_many,
                               [&](const NPCInst& npc) { return definition_of(npc) == definition; });
}

// The NPC's pixel position is reduced to a single tile, so an NPC between two tiles is found on
// one of them only. Passing -1 as copy gives the number of NPCs on the tile.
int npcatspot(int x, int y, int copy) {
    return search_visible_npcs(copy, [&](const NPCInst& npc) {
        return tile_of({npc.x, npc.y}) == MapPoint{x, y};
    });
}

int npcatpixel(int x, int y, int copy) {
    const auto covers = [](int edge, int pixel) {
        // The near edge belongs to the NPC and the far edge does not, so two NPCs side by side
        // never share a pixel. The sum is done in 64 bits because an edge near the top of the int
        // range would overflow.
        return edge <= pixel && pixel < std::int64_t{edge} + tile_size;
    };
    return search_visible_npcs(copy,
                               [&](const NPCInst& npc) { return covers(npc.x, x) && covers(npc.y, y); });
}

// Making and removing.

std::optional<int> last_slot_where(bool (*wanted)(const NPCInst&)) {
    // Slots are tried from the highest down, so new NPCs fill the list from its end.
    for (int slot = npc_instance_count - 1; slot >= 0; --slot) {
        if (wanted(npc_instances[slot]))
            return slot;
    }
    return std::nullopt;
}

// With no slot free a hidden NPC has to give way, which the author is told.
std::optional<int> slot_for_new_npc(int definition, MapPoint position) {
    // A free slot is used without any message; all that follows is for a full list.
    if (const auto free = last_slot_where([](const NPCInst& npc) { return npc.id == 0; }))
        return free;

    const auto hidden = last_slot_where([](const NPCInst& npc) { return npc.id < 0; });
    std::string outcome = "failed";
    if (hidden) {
        const NPCInst& victim = npc_instances[*hidden];
        // The victim is described now because createnpc() overwrites its slot soon after this
        // returns.
        outcome = fmt::format("warning: had to overwrite tag-disabled NPC id {} at {},{}",
                              definition_of(victim), victim.x, victim.y);
    }
    // This is reported in both cases: with a victim as a warning, without one as a failure. In the
    // second case the returned slot is empty and createnpc() gives up.
    Scripterr(fmt::format("create NPC: trying to create NPC id {} at {},{}; {}: too many NPCs exist",
                          definition, position.x, position.y, outcome),
              error_level::bad_argument);
    return hidden;
}

int createnpc(int definition, int x, int y, int direction) {
    if (!is_npc_definition(definition))
        return no_reference;
    const std::optional<int> slot = slot_for_new_npc(definition, pixel_of({x, y}));
    if (!slot)
        return no_reference;
    // Cropping or wrapping is done in tiles, before the conversion to pixels. The position passed
    // to slot_for_new_npc() is the one the script asked for, so that is what the message shows.
    const MapPoint position = pixel_of(crop_or_wrap_position({x, y}, 1));
    // The whole instance is replaced, so the members not named here go back to their initial
    // values. Flags and extra data of an NPC that had the slot before do not leak into the new
    // one.
    npc_instances[*slot] = {
        .x = position.x, .y = position.y, .id = definition + 1, .dir = direction_by_magnitude(direction)};
    return npc_slot_reference(*slot);
}

// An id of 0 is all it takes to free the slot. The other members keep their old values until
// createnpc() replaces the instance.
void destroynpc(int reference) {
    if (NPCInst* npc = referenced_npc(reference))
        npc->id = 0;
}

// -1 means no NPC, because 0 is a real definition number.
int getnpcid(int reference) {
    const NPCInst* npc = referenced_npc(reference);
    return npc ? definition_of(*npc) : -1;
}

// Only the id changes; position, direction, flags and extra data stay with the NPC.
void changenpcid(int reference, int definition) {
    if (NPCInst* npc = referenced_npc(reference); npc && is_npc_definition(definition))
        npc->id = definition + 1;
}

// Definitions.

// A definition number needs no instance on the map; a slot reference stands for its NPC's definition.
NPCType* referenced_definition(int reference) {
    // A slot reference without an NPC turns into -1 here, which the next line rejects, so callers
    // get a null pointer for it.
    const int definition = is_npc_slot_reference(reference) ? getnpcid(reference) : reference;
    return is_npc_definition(definition) ? &npc_types[definition] : nullptr;
}

// The zone, which comes last, is out of the reach of scripts.
bool is_script_field(int field) {
    return in_range_int(field, npc_word::picture, npc_word::vehicle);
}

// A bad reference and a bad field both read as 0, the same as a field that holds 0.
int readnpc(int reference, int field) {
    const NPCType* type = referenced_definition(reference);
    return type && is_script_field(field) ? GetNPCD(*type, field) : 0;
}

void alternpc(int reference, int field, int value) {
    NPCType* type = referenced_definition(reference);
    if (!type || !is_script_field(field))
        return;
    if (field == npc_word::picture) {
        // Tested before anything is touched, so a bad picture number leaves both the loaded sprite
        // and the stored field as they were.
        if (!valid_record(value, gen_word::last_walkabout_picture))
            return;
        type->sprite.sprite = frame_load(sprite_type::walkabout, value);
    } else if (field == npc_word::palette) {
        // The palette is looked up with the definition's current picture. A script that changes
        // both should therefore set the picture first.
        type->sprite.palette = palette16_get(value, sprite_type::walkabout, type->picture);
    }
    // The loaded graphics and the stored number have to agree, so picture and palette reach this
    // line too after their loading. The remaining fields need nothing but this.
    SetNPCD(*type, field, value);
}

// What each instance keeps for itself.

int npcextra(int reference, int index) {
    // The index is tested against the size of the array, so 0 comes back for a missing NPC and for
    // an index out of range alike.
    const NPCInst* npc = referenced_npc(reference);
    return npc && valid_index(npc->extra, index) ? npc->extra[index] : 0;
}

void setnpcextra(int reference, int index, int value) {
    if (NPCInst* npc = referenced_npc(reference); npc && valid_index(npc->extra, index))
        npc->extra[index] = value;
}

// Most flags forbid what scripts speak of allowing.
enum class Sense { same, inverted };

// Compares the flag with the value that means "yes" to the script: true for same, false for
// inverted. With suspend_use false, "npcusable" is true. Without an NPC the answer is false in
// either sense.
template <bool NPCInst::*flag, Sense sense>
bool get_flag(int reference) {
    const std::optional<int> slot = resolve_npc_ref(reference, error_level::bad_operation);
    return slot && npc_instances[*slot].*flag == (sense == Sense::same);
}

// The reverse of get_flag(): "setnpcusable" with false stores true in suspend_use. A reference
// without an NPC changes nothing.
template <bool NPCInst::*flag, Sense sense>
void set_flag(int reference, bool value) {
    if (const std::optional<int> slot = resolve_npc_ref(reference, error_level::bad_operation))
        npc_instances[*slot].*flag = sense == Sense::same ? value : !value;
}

// The getter and setter of a flag must be listed with the same sense, or a script would read back
// the opposite of what it wrote.
constexpr Command commands[] = {
    command<npcreference>("npcreference"),
    command<npccopycount>("npccopycount"),
    command<npcatspot>("npcatspot"),
    command<npcatpixel>("npcatpixel"),
    command<createnpc>("createnpc"),
    command<destroynpc>("destroynpc"),
    command<getnpcid>("getnpcid"),
    command<changenpcid>("changenpcid"),
    command<readnpc>("readnpc"),
    command<alternpc>("alternpc"),
    command<npcextra>("npcextra"),
    command<setnpcextra>("setnpcextra"),
    command<get_flag<&NPCInst::ignore_walls, Sense::same>>("npcignoreswalls"),
    command<set_flag<&NPCInst::ignore_walls, Sense::same>>("setnpcignoreswalls"),
    command<get_flag<&NPCInst::not_obstruction, Sense::inverted>>("npcobstructs"),
    command<set_flag<&NPCInst::not_obstruction, Sense::inverted>>("setnpcobstructs"),
    command<get_flag<&NPCInst::suspend_use, Sense::inverted>>("npcusable"),
    command<set_flag<&NPCInst::suspend_use, Sense::inverted>>("setnpcusable"),
    command<get_flag<&NPCInst::suspend_move, Sense::inverted>>("npcmoves"),
    command<set_flag<&NPCInst::suspend_move, Sense::inverted>>("setnpcmoves"),
};

} // namespace

CommandFamily npc_commands() {
    return commands;
}
