// The doors of a map, in the ".dox" lump, and the links between doors, in each map's "d" lump.
#pragma once

#include <array>
#include <optional>
#include <string_view>

constexpr int doors_per_map = 100;
constexpr int door_links_per_map = 200;

struct Door {
    static constexpr int exists_bit = 1;

    int x = 0; // the tile's column
    int y = 0; // the tile's row + 1
    int bits = 0;

    constexpr bool exists() const { return (bits & exists_bit) != 0; }
    constexpr int row() const { return y - 1; }
    bool operator==(const Door&) const = default;
};

constexpr Door door_at_tile(int column, int row) {
    return {.x = column, .y = row + 1, .bits = Door::exists_bit};
}

constexpr int no_door = -1;

struct DoorLink {
    int source = no_door;
    int dest = 0; // a door of the destination map
    int destmap = 0;
    int tag1 = 0; // tag conditions, of which 0 holds
    int tag2 = 0;

    bool operator==(const DoorLink&) const = default;
};

using Doors = std::array<Door, doors_per_map>;
using DoorLinks = std::array<DoorLink, door_links_per_map>;

// The loaders give nothing when the file cannot be read, and zeros for what lies past its end.
std::optional<Doors> LoadDoors(std::string_view file, int map);
bool SaveDoors(std::string_view file, const Doors& doors, int map);
void CleanDoors(Doors& doors);

// Links that were saved without the header cannot be loaded again.
enum class LinkHeader { with, without };

std::optional<DoorLinks> LoadDoorLinks(std::string_view file);
bool SaveDoorLinks(std::string_view file, const DoorLinks& links, LinkHeader header = LinkHeader::with);
void CleanDoorLinks(DoorLinks& links);
