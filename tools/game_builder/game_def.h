// A whole game as plain values. In each list, a thing's number is its index.
#pragma once

#include "game_builder/artwork.h"
#include "gamedata/attacks.h"
#include "gamedata/doors.h"
#include "gamedata/formations.h"
#include "gamedata/general_data.h"
#include "gamedata/heroes.h"
#include "gamedata/items.h"
#include "gamedata/map_header.h"
#include "gamedata/menu_definitions.h"
#include "gamedata/npc_records.h"
#include "gamedata/shops.h"
#include "gamedata/text_boxes.h"
#include "gamedata/vehicles.h"
#include "gamedata/zone_map.h"
#include "graphics/map_layer.h"
#include "graphics/screen_palette.h"
#include "graphics/ui_colors.h"

#include <map>
#include <string>
#include <vector>

// Pixels are 0..15. A frame that is left out repeats the given ones in turn.
struct SpriteDef {
    std::vector<Artwork> frames;
    int default_palette = 0;
};

struct TilesetDef {
    std::vector<Artwork> tiles; // pixels are master-palette colours
    TileAnimPatterns patterns{};
};

struct ColorScheme {
    MasterPalette palette{};
    UIColors ui_colors{};
};

struct MapDef {
    std::string name;
    std::vector<int> header = blank_map_header(); // by gmap_word
    std::vector<TileMap> layers;
    TileMap pass;
    TileMap foes; // a formation set + 1 for each tile
    ZoneMap zones;
    std::vector<NPCType> npc_types;
    std::vector<NPCInst> npcs;
    Doors doors{};
    std::vector<DoorLink> door_links;
};

struct ShopContent {
    ShopDef shop; // its last_stuff follows from the list
    std::vector<ShopStuff> stuff;
};

struct AudioFile {
    std::string name;
    std::string extension; // ".bam", ".mid", ".wav"...
    std::string content;
};

struct GameDef {
    std::string short_name = "game";
    std::string title;
    std::string description;

    // The words that count records are filled in when the game is written.
    std::array<int, gen_size> gen{};

    std::vector<MapDef> maps;
    std::vector<HeroDef> heroes;
    std::vector<ItemDef> items;
    std::vector<AttackDef> attacks;
    std::vector<EnemyDef> enemies;
    std::vector<Formation> formations;
    std::vector<FormationSet> formation_sets;
    std::vector<ShopContent> shops;
    std::vector<TextBox> text_boxes;
    std::vector<VehicleData> vehicles;
    std::vector<MenuData> menus;

    std::vector<ColorScheme> color_schemes;
    std::vector<Palette16> palettes;
    std::vector<TilesetDef> tilesets;
    std::vector<Artwork> backdrops;
    std::array<std::vector<SpriteDef>, sprite_types.size()> sprites;
    std::vector<AudioFile> songs;
    std::vector<AudioFile> sounds;

    std::map<int, std::string> texts; // by index; the others keep their defaults
    std::vector<std::string> element_names;
    std::map<int, std::string> tag_names;

    // Files by name: those packed into the script lump, and further lumps, which replace any of their name.
    std::map<std::string, std::string> script_files;
    std::map<std::string, std::string> extra_lumps;
};

// Appends a thing and returns its number: `int potion = add(game.items, {.name = "Potion"});`
template <typename Thing>
int add(std::vector<Thing>& list, std::type_identity_t<Thing> thing) {
    list.push_back(std::move(thing));
    return size_of(list) - 1;
}

void set_preference(GameDef& game, Preference which, bool on = true);
void set_rule(GameDef& game, Rule which, bool on = true);

// A box of these lines, which are parted by "\n".
TextBox text_box_saying(std::string_view text);

ShopDef shop_offering(std::string_view name, std::initializer_list<ShopOption> options);
