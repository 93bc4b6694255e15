// Doors, and the links that say where they lead.
#pragma once

void load_map_doors(int map);

// The argument of take_door() that means no door in particular.
constexpr int door_under_leader = 0;

// A door given by number works even on a vehicle that passes over doors.
void take_door(int door_plus_one);

// For text boxes and scripts. A door that leads nowhere counts as a step toward the next battle.
void use_door_by_number(int door);

// Moves the party along the door's first link whose tags hold, if there is one.
void follow_door_link(int door);
