// Riding an NPC as a vehicle: mounting, rising, the keys, landing and getting off.
#pragma once

#include "gamedata/vehicles.h"
#include "world/collision.h"

#include <optional>
#include <string>

struct VehicleState {
    bool active = false; // from the moment that mounting begins
    int id = -1;
    VehicleData vehicle{};
    int npc = 0;       // the instance slot of the ridden NPC; a save may hold any number
    int old_speed = 0; // the leader's, before the ride

    bool mounting = false;
    bool rising = false;
    bool falling = false;
    bool init_dismount = false;   // the tile is about to be tested for getting off
    bool trigger_cleanup = false; // the ride is about to end
    bool ahead = false;           // the party walks to the dismount point

    std::optional<MapPoint> dismount_point{}; // in pixels; saves do not hold it
};

extern VehicleState vehicle_state;

// What the vehicle asks the main loop to do.
struct VehicleAction {
    enum class Kind { none, main_menu, text_box, script };

    Kind kind = Kind::none;
    int number = 0; // of the text box or script
};

void reset_vehicle_state(VehicleState& state);
bool vehicle_in_transition();
bool riding_npc(int slot);

// The speed in pixels for each tick at which the current vehicle moves.
int vehicle_speed();

// Begins a ride on the NPC if the vehicle may be mounted from the leader's tile.
void board_vehicle(int vehicle, int npc_slot);

// One tick of a ride; precedes the heroes' movement.
VehicleAction update_vehicle();

void vehicle_stop_and_land();

// Skips landing and the dismount rule. A vehicle that is walked off is left in the direction.
void end_vehicle_ride_now(Direction direction);

std::string describe_vehicle_state(const VehicleState& state);
