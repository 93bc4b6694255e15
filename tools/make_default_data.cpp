// Writes "veldtarn.new", from which the upgrader takes the vehicles for games that have none.
#include "foundation/files.h"
#include "foundation/program_end.h"
#include "game_builder/game_writer.h"
#include "game_builder/starter_game.h"

int main(int argc, char** argv) {
    if (argc != 2)
        quit_with_message("usage: make_default_data ARCHIVE", 1);
    const std::string archive = argv[1];
    // The records go through a scratch file beside the archive, such as "veldtarn.new.veh", and
    // are read into memory before it is deleted. A failed read or write ends in exit code 1.
    const std::string lump = archive + ".veh";

    const std::vector<VehicleData> vehicles = default_vehicles();
    for (int number = 0; number < size_of(vehicles); ++number)
        SaveVehicle(lump, vehicles[number], number);
    const auto records = read_whole_file(lump);
    delete_file_checked(lump);
    return records && write_whole_file(archive, packed_lumps({{"veldtarn.veh", *records}})) ? 0 : 1;
}
