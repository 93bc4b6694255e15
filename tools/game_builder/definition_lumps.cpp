/*
 * Writes a game's records and maps as lumps by handing each one, with its number, to the matching
 * save function. The numbers of the last records go into gen on the way, so gen must be saved
 * after both writers have run. Fixed-size lists are padded with blanks before they are saved.
 */
#include "foundation/game_paths.h"
#include "game_builder/lump_writers.h"
#include "gamedata/lump_paths.h"
#include "gamedata/tile_map_file.h"

#include <algorithm>

namespace {

// The given things, followed by blank ones.
template <typename Array>
Array filled_up(const std::vector<typename Array::value_type>& things) {
    // The braces blank every slot before the copy; things beyond the array's size are dropped.
    Array array{};
    std::copy_n(things.begin(), std::min(things.size(), array.size()), array.begin());
    return array;
}

void save_shop_content(const ShopContent& content, int number) {
    ShopDef shop = content.shop;
    // Replaces whatever the shop held: three things give 2, and an empty list gives -1.
    shop.last_stuff = size_of(content.stuff) - 1;
    save_shop(shop, number);
    save_shop_stuff(filled_up<ShopStuffList>(content.stuff), number);
}

void save_map(const MapDef& map, int number) {
    using Instances = std::array<NPCInst, npc_instance_count>;
    save_map_header(map.header, number);
    SaveTilemaps(map.layers, map_lump_path(number, MapLump::tiles));
    SaveTilemap(map.pass, map_lump_path(number, MapLump::pass));
    SaveTilemap(map.foes, map_lump_path(number, MapLump::foes));
    SaveZoneMap(map.zones, map_lump_path(number, MapLump::zones));
    // A map without NPC types still gets one blank definition.
    SaveNPCDefs(map_lump_path(number, MapLump::npc_definitions),
                map.npc_types.empty() ? std::vector<NPCType>(1) : map.npc_types);
    SaveNPCL(map_lump_path(number, MapLump::npc_instances), filled_up<Instances>(map.npcs));
    // Doors of all maps share one lump, with the map's number choosing the record; the other parts
    // use a path for each map.
    SaveDoors(game_lump(".dox"), map.doors, number);
    SaveDoorLinks(map_lump_path(number, MapLump::door_links), filled_up<DoorLinks>(map.door_links));
}

} // namespace

void write_definition_lumps(const GameDef& game) {
    gen[gen_word::last_hero] = write_records(game.heroes, saveherodata);
    gen[gen_word::last_item] = write_records(game.items, save_item);
    gen[gen_word::last_attack] = write_records(game.attacks, save_attack);
    gen[gen_word::last_shop] = write_records(game.shops, save_shop_content);
    gen[gen_word::last_text_box] = write_records(game.text_boxes, save_text_box_unchecked);
    gen[gen_word::last_enemy] = write_records(
        game.enemies, [](const EnemyDef& enemy, int n) { saveenemydata(enemy, n, RecordSource::game); });
    gen[gen_word::last_formation] = write_records(game.formations, [](const Formation& formation, int n) {
        save_formation(formation, n, RecordSource::game);
    });
    gen[gen_word::last_vehicle] = write_records(
        game.vehicles, [](const VehicleData& vehicle, int n) { SaveVehicle(game_lump(".veh"), vehicle, n); });
    // Takes the menu by value because sorting changes it, and the game must stay as given.
    gen[gen_word::last_menu] = write_records(game.menus, [](MenuData menu, int n) {
        SortMenuItems(menu);
        SaveMenuData(game_menu_files(), menu, n);
    });
    // Formation sets have no count in gen, so the returned number is dropped.
    write_records(game.formation_sets, save_formation_set);
}

void write_map_lumps(const GameDef& game) {
    gen[gen_word::last_map] = size_of(game.maps) - 1;
    for (int number = 0; number < size_of(game.maps); ++number)
        save_map(game.maps[number], number);
}
