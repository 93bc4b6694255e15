// The input gives the record sizes, the fix bits and the general data, and all of it is every other lump.
#include "foundation/game_paths.h"
#include "foundation/little_endian.h"
#include "gamedata/attacks.h"
#include "gamedata/doors.h"
#include "gamedata/formations.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "gamedata/map_header.h"
#include "gamedata/menu_definitions.h"
#include "gamedata/npc_records.h"
#include "gamedata/record_sizes.h"
#include "gamedata/shops.h"
#include "gamedata/text_boxes.h"
#include "gamedata/tile_map_file.h"
#include "gamedata/ui_colors_file.h"
#include "gamedata/vehicles.h"
#include "support/old_game.h"
#include "support/scratch.h"

#include <cstdint>

namespace {

void lay_out_game(std::string_view input) {
    // Sizes beyond this would only make every run slow.
    constexpr int max_record_size = 1024;
    std::string sizes;
    // Two bytes of input for each kind of record, so 1025 gives a size of 1. Sizes of 0 can occur
    // and must be coped with.
    for (int kind = 0; kind < record_kind_count; ++kind)
        append_int16(sizes, uint16_at(input, 2 * kind) % max_record_size);

    // The game is opened before the lumps are written, so that they replace what it starts with.
    open_empty_game();
    put_file(working_lump("binsize.bin"), sizes);
    for (const char* name : {"attack.bin", "menus.bin", "menuitem.bin", "uicolors.bin"})
        put_file(working_lump(name), input);
    for (const char* extension :
         {".dt0", ".dt1", ".dt6", ".itm", ".say", ".map", ".for", ".efs", ".sho", ".stf"})
        put_file(game_lump(extension), input);
    // Starts halfway through the input, so that the fix bits can differ from the sizes read at its
    // front.
    put_file(working_lump("fixbits.bin"), input.substr(input.size() / 2));
    // The offset advances by one byte for each word, so neighbouring words share three of their
    // four bytes.
    for (int word = 0; word < gen_size; ++word)
        gen[word] = int32_at(input, word);
}

// What the loaders return is not compared with anything. They only have to cope with the number
// and the lumps, whatever these hold.
void load_definitions(int record) {
    loadherodata(record);
    loadattackdata(record);
    loadenemydata(record, RecordSource::game);
    loaditemelementals(record);
    LoadTextBox(record);
    LoadMenuData(game_menu_files(), record);
    LoadUIColors(record);
    load_map_header(record);
    load_formation(record, RecordSource::game);
    load_formation_set(record);
    // Also counts the stuff of the shop just loaded, so that the count is made from damaged data.
    stuff_count(load_shop(record));
    load_shop_stuff(record);
}

// Hands one file to the reader of every kind of map lump, so each also meets data laid out for
// another kind.
void load_map_lumps(const std::string& file, int record) {
    std::array<NPCInst, npc_instance_count> instances;
    LoadNPCL(file, instances);
    LoadNPCDefs(file);
    LoadDoors(file, record);
    LoadDoorLinks(file);
    LoadVehicle(file, record);
    GetTilemapInfo(file);
    LoadTilemaps(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    lay_out_game(input);
    // Record 0 is tried on each input. The other number comes from the last four bytes and can be
    // negative or far beyond the last record.
    for (const int record : {0, int32_at(input, size - 4)}) {
        load_definitions(record);
        load_map_lumps(game_lump(".map"), record);
    }
    // Empties the log, so that messages about bad data do not pile up from run to run.
    take_log();
    return 0;
}
