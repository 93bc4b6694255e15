// Vehicle definitions, in the ".veh" lump.
#pragma once

#include <span>
#include <string>
#include <string_view>

constexpr int vehicle_name_limit = 15;
constexpr int vehicle_record_words = 40;

// A test of the two vehicle bits, A and B, of a tile's pass byte. Other values leave it to the caller.
enum class VehicleRule { by_default, a, b, a_and_b, a_or_b, not_a, not_b, neither, always };

// What the use or the menu key does during a ride. A value above 0 is a script.
namespace vehicle_key {
constexpr int nothing = -2;
constexpr int main_menu = -1;
constexpr int dismount = 0;
} // namespace vehicle_key

// The battles during a ride. A value above 0 is a formation set + 1, and any below 0 means none.
namespace vehicle_battles {
constexpr int none = -1;
constexpr int of_the_map = 0;
} // namespace vehicle_battles

struct VehicleData {
    std::string name{};
    int speed = 0; // as stored; see speed_in_pixels()
    int random_battles = vehicle_battles::of_the_map;
    int use_action = vehicle_key::dismount;
    int menu_action = vehicle_key::dismount;
    int riding_tag = 0;   // 0 and 1 mean none
    int mount_action = 0; // a text box, a script negated, or 0
    int dismount_action = 0;
    VehicleRule pass_walls_rule = VehicleRule::by_default;
    VehicleRule blocked_by_rule = VehicleRule::by_default;
    VehicleRule mount_rule = VehicleRule::by_default;
    VehicleRule dismount_rule = VehicleRule::by_default;
    int elevation = 0; // in pixels

    bool pass_walls = false;
    bool spare_flag = false; // stored, but without effect
    bool step_on_npcs_act = false;
    bool doors_work = false;
    bool show_leader = false;
    bool show_party = false;     // unless show_leader is set
    bool walk_off = false;       // the party takes a step when it dismounts
    bool dismount_ahead = false; // with walk_off, the dismount rule tests the tile ahead
    bool no_shadow = false;

    bool operator==(const VehicleData&) const = default;
};

VehicleData decode_vehicle(std::span<const int> words);

// A record that the file does not hold is blank.
VehicleData LoadVehicle(std::string_view file, int record);
bool SaveVehicle(std::string_view file, const VehicleData& vehicle, int record);

// The name stays.
void ClearVehicle(VehicleData& vehicle);
