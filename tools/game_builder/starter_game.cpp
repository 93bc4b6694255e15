/*
 * Builds game definitions in memory, each on top of the one before: blank_game() sets the general
 * words, colours, menu and vehicles, starter_game() adds pictures and a few records, and its
 * overload adds a map. The records refer to each other by index, so their order in the lists
 * matters. The games are returned by value, and callers can go on changing them.
 */
#include "game_builder/starter_game.h"

#include "game_builder/text_maps.h"
#include "gamedata/upgrade/password.h"
#include "graphics/planar_pictures.h"

namespace {

// A block in colour 1 + the frame's number, inside a transparent margin.
SpriteDef plain_sprite(const SpriteTypeInfo& type) {
    constexpr int margin = 2;
    SpriteDef sprite;
    for (int frame = 0; frame < type.frames; ++frame) {
        Artwork& picture = sprite.frames.emplace_back(solid_artwork(type.width, type.height, 0));
        // The colour runs from 1 up to the last palette entry and then starts again at 1. It skips
        // 0, which would make the block as transparent as its margin. With 16 entries, frame 14
        // has colour 15 and frame 15 has colour 1.
        const int color = 1 + frame % (palette16_size - 1);
        paste(picture, solid_artwork(type.width - 2 * margin, type.height - 2 * margin, color), margin,
              margin);
    }
    return sprite;
}

// Bright colours that no tile of the plain tileset has.
Palette16 plain_palette() {
    constexpr int first_color = 200;
    Palette16 palette;
    // Entry 0 is left at its default because it is the transparent one. Entry 1 becomes 201, entry
    // 2 becomes 202, and so on.
    for (int i = 1; i < palette16_size; ++i)
        palette.col[i] = first_color + i;
    return palette;
}

void add_plain_pictures(GameDef& game) {
    constexpr int backdrop_color = 180;
    TilesetDef& tileset = game.tilesets.emplace_back();
    // Starting at colour 1 keeps colour 0 out of the tiles. The tile plain_tile::water, number 2,
    // shows as colour 3.
    for (int tile = 0; tile < tiles_per_tileset; ++tile)
        tileset.tiles.push_back(solid_artwork(tile_size, tile_size, tile + 1));
    for (int type = 0; type < size_of(sprite_types); ++type)
        game.sprites[type] = {plain_sprite(sprite_types[type])};
    game.palettes = {plain_palette()};
    game.backdrops = {solid_artwork(picture_width, picture_height, backdrop_color)};
}

Stats plain_stats(int hp, int mp, int others) {
    // HP and MP are set by position, so they must remain the first two stats. Stats that are not
    // in the list below stay 0.
    Stats stats{{hp, mp}};
    for (const Stat stat :
         {Stat::attack, Stat::aim, Stat::defence, Stat::dodge, Stat::magic, Stat::will, Stat::speed})
        stats[stat] = others;
    return stats;
}

} // namespace

GameDef blank_game() {
    GameDef game;
    game.gen[gen_word::format_version] = current_format_version;
    game.gen[gen_word::password_form] = current_password_form;
    game.gen[gen_word::script_error_level] = 5;
    game.gen[gen_word::level_cap] = 99;
    game.gen[gen_word::element_count] = old_element_and_type_count;
    game.gen[gen_word::harm_text_frames] = 7;
    game.gen[gen_word::harm_text_rise] = 14;

    // A reference into the vector, filled in place: adding another scheme while it is in use could
    // leave it dangling.
    ColorScheme& colors = game.color_schemes.emplace_back();
    default_master_palette(colors.palette);
    DefaultUIColors(colors.ui_colors);
    game.menus = {default_main_menu()};
    game.vehicles = default_vehicles();
    return game;
}

GameDef starter_game() {
    GameDef game = blank_game();
    game.title = "A Small Game";
    set_preference(game, Preference::skip_title_screen);
    set_preference(game, Preference::skip_load_menu);
    add_plain_pictures(game);

    game.heroes = {{.name = "Ann",
                    .default_level = 0,
                    .level_0_stats = plain_stats(100, 20, 10),
                    .level_99_stats = plain_stats(999, 200, 100)}};
    game.attacks = {{.name = "Hit"}};
    // The attack is stored one higher than its index, so 1 means attack 0, "Hit".
    game.items = {{.name = "Stick", .weapon_attack_plus_one = 1, .equip_kind = EquipKind::weapon}};
    // Lets every hero equip the stick, Ann included.
    game.items[0].wearers.fill(true);
    game.enemies = {{.name = "Blob", .stats = plain_stats(10, 0, 0)}};
    // Here too 1 stands for index 0, the "Blob". The other slots keep their defaults.
    game.formations = {{.slots = {{{.enemy_plus_one = 1, .x = 60, .y = 80}}}}};
    // The inner braces make one box with default values; a single pair would leave the list empty.
    game.text_boxes = {{}};
    return game;
}

GameDef starter_game(const std::vector<std::string>& map_rows) {
    GameDef game = starter_game();
    // An '@' in the rows also sets the starting position.
    add_map(game, map_rows);
    return game;
}

std::vector<VehicleData> default_vehicles() {
    // Bit A marks shallow water and bit B deep water. Neither craft passes walls, since that would also let
    // it ignore what it is blocked by: water is to have walls only along the shore.
    const VehicleData boat{.name = "Boat",
                           .speed = 4,
                           .menu_action = vehicle_key::main_menu,
                           .blocked_by_rule = VehicleRule::not_a,
                           .dismount_rule = VehicleRule::neither,
                           .walk_off = true,
                           .dismount_ahead = true};
    // The ship keeps the boat's menu and dismount settings. It is blocked only where a tile has
    // neither bit, so it sails on shallow and deep water, while the boat needs bit A.
    VehicleData ship = boat;
    ship.name = "Ship";
    ship.speed = 5;
    ship.blocked_by_rule = VehicleRule::neither;

    // No blocked_by_rule is given, since passing walls would let the airship ignore it anyway.
    const VehicleData airship{.name = "Airship",
                              .speed = stored_fast_speed,
                              .random_battles = vehicle_battles::none,
                              .menu_action = vehicle_key::main_menu,
                              .dismount_rule = VehicleRule::neither,
                              .elevation = 20,
                              .pass_walls = true};
    return {boat, ship, airship};
}
