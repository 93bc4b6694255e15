// The NPCs of a map: their definitions, in its "n" lump, and where they start, in its "l" lump.
#pragma once

#include "gamedata/direction.h"
#include "graphics/palette16.h"
#include "graphics/sprite_types.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

constexpr int max_npc_definitions = 500;
constexpr int npc_instance_count = 300;

// A map's NPCs name their definitions in signed 16-bit words, which reach no further.
constexpr int most_npc_definitions = 32768;

// Using an NPC whose one-time number is n sets this tag + n.
constexpr int first_one_time_tag = 1000;

// Files hold 3 for the fastest speed, which is 10; every other speed is stored as it is.
constexpr int stored_fast_speed = 3;
constexpr int fast_speed = 10;

constexpr int speed_in_pixels(int stored) {
    return stored == stored_fast_speed ? fast_speed : stored;
}

enum class NPCMovement {
    stand,
    wander,
    pace, // this and the next three walk on, and differ in how they turn when blocked
    turn_right,
    turn_left,
    turn_randomly,
    chase,
    avoid,
    walk_in_place,
};

// How an NPC turns when it is used.
enum class NPCFacing { face_leader, face_leader_and_turn_back, keep_direction };

enum class NPCPush { none, any, vertical, horizontal, up, right, down, left };

enum class NPCActivation { use, touch, step_on };

struct NPCType {
    int picture = 0;
    int palette = default_palette;
    NPCMovement movement = NPCMovement::stand;
    int speed = 0;    // in pixels per tick
    int text_box = 0; // 0: none
    NPCFacing facing = NPCFacing::face_leader;
    int item_plus_one = 0;
    NPCPush push = NPCPush::none;
    NPCActivation activation = NPCActivation::use;
    int tag1 = 0; // tag conditions for appearing, of which 0 holds
    int tag2 = 0;
    int one_time_number = 0;
    int script = 0;
    int script_argument = 0;
    int vehicle_plus_one = 0;
    int zone = 0; // when above 0, the NPC stays inside that zone

    // Not stored: the picture and palette, once the world has loaded them.
    SpritePair sprite{};
};

// The stored fields by number, as files and scripts know them.
namespace npc_word {
constexpr int picture = 0;
constexpr int palette = 1;
constexpr int movement = 2;
constexpr int speed = 3;
constexpr int text_box = 4;
constexpr int facing = 5;
constexpr int item = 6;
constexpr int push = 7;
constexpr int activation = 8;
constexpr int tag1 = 9;
constexpr int tag2 = 10;
constexpr int one_time_number = 11;
constexpr int script = 12;
constexpr int script_argument = 13;
constexpr int vehicle = 14;
constexpr int zone = 15;
constexpr int count = 16;
} // namespace npc_word

// A word outside the definition is logged; reading it gives 0.
int GetNPCD(const NPCType& definition, int word);
void SetNPCD(NPCType& definition, int word, int value);

void CleanNPCDefinition(NPCType& definition);
void CleanNPCDefs(std::span<NPCType> definitions);

// A missing file holds no definitions.
std::vector<NPCType> LoadNPCDefs(std::string_view file);
bool SaveNPCDefs(std::string_view file, std::span<const NPCType> definitions);

// The same for a table of max_npc_definitions, of which only the first are in use. Loading gives how many.
int LoadNPCD(std::string_view file, std::span<NPCType> table);
bool SaveNPCD(std::string_view file, std::span<const NPCType> table, int count);

struct NPCInst {
    int x = 0; // in pixels
    int y = 0;
    int xgo = 0; // the pixels still to walk: positive moves left or up
    int ygo = 0;
    int id = 0; // the definition + 1, negated while hidden; 0 in a free slot
    Direction dir = Direction::up;
    int frame = 0;
    std::array<int, 3> extra{}; // for scripts

    // These outlast the cleaning and reloading of the slot.
    bool ignore_walls = false;
    bool not_obstruction = false;
    bool suspend_use = false;
    bool suspend_move = false;

    bool operator==(const NPCInst&) const = default;
};

constexpr int all_instances = -1;

void CleanNPCInst(NPCInst& instance);
void CleanNPCL(std::span<NPCInst> instances, int count = all_instances);

// The lump holds tiles, so saving rounds each position to the nearest one.
void LoadNPCL(std::string_view file, std::span<NPCInst> instances);
bool SaveNPCL(std::string_view file, std::span<const NPCInst> instances);

// `count` instances in a saved game of the old format, whose positions are relative to an offset in
// pixels. Both start at `position` and advance it.
void DeserNPCL(std::span<NPCInst> instances, int& position, std::span<const int> buffer, int count,
               int x_offset, int y_offset);
void SerNPCL(std::span<const NPCInst> instances, int& position, std::span<int> buffer, int count,
             int x_offset, int y_offset);
