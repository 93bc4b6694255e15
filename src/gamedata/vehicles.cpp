/*
 * Translates between the words of a vehicle record and VehicleData. vehicle_layout gives each
 * field its place and serves both directions, so a field added there is both read and written.
 * LoadVehicle decodes what it reads from the file, and SaveVehicle encodes before it stores.
 */
#include "gamedata/vehicles.h"

#include "foundation/records.h"
#include "gamedata/record_fields.h"

#include <utility>

namespace {

void vehicle_layout(RecordFields& fields, VehicleData& vehicle) {
    // Words 0 to 7 are 16 bytes, which is room for 15 characters and a count of one byte.
    fields.counted_bytes(0, vehicle_name_limit, vehicle.name);
    fields.word(8, vehicle.speed);

    // Word 10 and the words from 22 on have no field here.
    constexpr int flags = 9;
    fields.bit(flags, 0, vehicle.pass_walls);
    fields.bit(flags, 1, vehicle.spare_flag);
    fields.bit(flags, 2, vehicle.step_on_npcs_act);
    fields.bit(flags, 3, vehicle.doors_work);
    fields.bit(flags, 4, vehicle.show_leader);
    fields.bit(flags, 5, vehicle.show_party);
    fields.bit(flags, 6, vehicle.walk_off);
    fields.bit(flags, 7, vehicle.dismount_ahead);
    fields.bit(flags, 8, vehicle.no_shadow);

    fields.word(11, vehicle.random_battles);
    fields.word(12, vehicle.use_action);
    fields.word(13, vehicle.menu_action);
    fields.word(14, vehicle.riding_tag);
    fields.word(15, vehicle.mount_action);
    fields.word(16, vehicle.dismount_action);
    fields.word(17, vehicle.pass_walls_rule);
    fields.word(18, vehicle.blocked_by_rule);
    fields.word(19, vehicle.mount_rule);
    fields.word(20, vehicle.dismount_rule);
    fields.word(21, vehicle.elevation);
}

} // namespace

VehicleData decode_vehicle(std::span<const int> words) {
    return decode_record(vehicle_layout, words);
}

VehicleData LoadVehicle(std::string_view file, int record) {
    std::array<int, vehicle_record_words> words{};
    // A negative number skips the file, and the zeros decode to a blank vehicle.
    if (record >= 0)
        loadrecord_file(words, file, vehicle_record_words, record);
    return decode_vehicle(words);
}

bool SaveVehicle(std::string_view file, const VehicleData& vehicle, int record) {
    // A negative number gives false, and the file is not touched.
    return record >= 0 && storerecord_file(encode_record(vehicle_layout, vehicle, vehicle_record_words), file,
                                           vehicle_record_words, record);
}

void ClearVehicle(VehicleData& vehicle) {
    // The name moves into the new value before the old one is overwritten, while the other fields
    // return to their defaults.
    vehicle = {.name = std::move(vehicle.name)};
}
