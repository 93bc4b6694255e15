// The maps. In every plan, digits are doors, small letters are people, '~' is water and 'X' is the hidden
// part of something big, as is 'U' on a path.
#include "game_builder/script_writer.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "sample_game/art/props.h"
#include "sample_game/art/scenery.h"
#include "sample_game/story/people.h"
#include "sample_game/story/story.h"

namespace sample {
namespace {

// clang-format off
const Plan village_plan{
    "TTTTTTTTTTTTTTTTTTTTTTTTTTT",
    "T.T..T...T..T.T..T...T..T.T",
    "Tb.XXXXX...XXXXX...XXXXX..T",
    "T..XXXXX.T.XXXXX.T.XXXXX.*T",
    "T*.XXXXX...XXXXX...XXXXX..T",
    "T.OXX1XXB.*XXhXX*.BXX2XXO.T",
    "T....:.......:.......:....T",
    "T....::::::::f::::::::..c.T",
    "T.FFF.*..::::U::::..*.FFF.T",
    "T.*+*...T::::A::::T...+*+.T",
    "T.+*+....:::g@:::::.....s.T",
    "T.FFF.w..:::::::::::::::::0",
    "T.....i...:::::::...*.....B",
    "TT.*...B.....:....B....d..B",
    "~%.....%~%...:.O.%~~%....%~",
    "~~%%..%~~~~~~=~~~~~~~~%%~~~",
    "~~~~~~~~&~~~~=~~~~&~~~~~~~~",
    "~~&~~~~~~~~~~p~~~~~~~~~&~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};

// The 'q' in the counter is right below Odo's 'o', so that talking to the counter looks like
// talking to him. Door 0 is the way out.
const Plan store_plan{
    "                ",
    "   ##########   ",
    "   #L#W##W#L#   ",
    "   O...o....O   ",
    "   CCCCqCCCCC   ",
    "   ..........   ",
    "   O.......OO   ",
    "   OO..R....O   ",
    "       0        ",
    "                ",
};

// Laid out like the store, with 'q' right below Marta's 'm'. The 'k' is where Puddock waits to be
// hired.
const Plan inn_plan{
    "                ",
    "  ############  ",
    "  #L#W##H##W##  ",
    "  ..m.O....X.X  ",
    "  CCqCC..k.D.D  ",
    "  ............  ",
    "  .A.......A..  ",
    "  O....R.....O  ",
    "       0        ",
    "                ",
};

// The border is water all round, which lets the boat cross from one edge to the other when the map
// wraps. Door 0 is Reedmere, door 1 the cave, and 'v' at the end of the jetty is where the boat
// first lies.
const Plan tarn_plan{
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~.YXXXY.~~~~~",
    "~~~..Y~~~~~~~~~~~~~.MMXPXMM.~~~~",
    "~~~.b.~~~~~~~~~~~~~Y.MM1MM.Y~~~~",
    "~~~*..~~~~~~~&~~~~~.Y..:..Y.~~~~",
    "~~~~~~~~~~~~~~~~~~~~..::.*.~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~.:..~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~.YYY..~~~~~~~~~~~~~~~~~~~~~",
    "~~~~.YYXXXY..~~~~~~~~~&~~~~~~~~~",
    "~~~.YYMXPXM.*.~~~~~~~~~~~~~~~~~~",
    "~~~YY.YYY...s.~~~~~~~~~~~~.Y.~~~",
    "~~~Y..X0X.::::=v~~~~~~~~~~YM.~~~",
    "~~~.*..::::...~~~~~~~~~~~~~..~~~",
    "~~~~.......Y.~~~~~~&~~~~~~~~~~~~",
    "~~~~~~%..YY.~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};

// Nothing attacks on ':'.
const Plan cave_plan{
    "##############################",
    "##############################",
    "###K..b########Q:g:::g:Q######",
    "###..*.########::gXfXg::######",
    "####..#########I:::m:g:I######",
    "####..##########:::::::#######",
    "###....I###########:##########",
    "##K.....*..I######::Q#########",
    "##...~~~......####:::w########",
    "##..~~~~~..*...###:::#########",
    "##*.~~~~~.###...K##..#########",
    "##...~~~..####.......*..K#####",
    "###......I#####.*.~~~....#####",
    "####...#########..~~~~...I####",
    "#####..##########..~~..*...###",
    "#####..*.K########.......e.###",
    "######.....I##################",
    "########.....*################",
    "#########K::::s###############",
    "##########::::################",
    "###########0##################",
};
// clang-format on

void paint_plants(Scenery& scenery) {
    // Shared by the village and the tarn. The cave paints its own '*' and 's'.
    stand(scenery, '*', flowers(white, scenery.moment));
    stand(scenery, '%', reeds(scenery.moment));
    stand(scenery, '&', lily_pads());
    stand(scenery, 's', signpost());
}

void paint_village(Scenery& scenery) {
    // The jetty symbols count as pond here, so that there is water beneath the planks.
    constexpr std::string_view pond = "~&=p";
    // A cottage stands on the row of its door and covers the three rows of 'X' above it, four in
    // all.
    constexpr int cottage_rows = 4;
    paint_water(scenery, pond, water);
    paint_meadow(scenery, pond);
    // Lists every symbol that has path under it, including doors, the beacon and people who start
    // on the path. A new letter put on the path has to be added here, or it gets no path beneath
    // it.
    paint_paths(scenery, ":@g012hfUA");
    paint_plants(scenery);
    stand(scenery, '+', flowers(red[5], scenery.moment));
    stand(scenery, '=', jetty());
    stand(scenery, 'p', jetty());
    stand(scenery, 'F', fence());
    stand(scenery, 'B', bush());
    stand(scenery, 'O', barrel());
    stand(scenery, '1', cottage(teal, Emblem::bun, scenery.moment), cottage_rows);
    stand(scenery, 'h', cottage(sand, Emblem::none, scenery.moment), cottage_rows);
    stand(scenery, '2', cottage(red, Emblem::bed, scenery.moment), cottage_rows);
    // Three rows tall, covering 'A', the 'U' above it and the 'f' on top, where the flame is an
    // NPC that can vanish.
    stand(scenery, 'A', beacon(), 3);
    stand(scenery, 'T', oak());
}

// Store and inn share this and differ in colour. Symbols that a plan does not use, such as the
// beds in the store, simply paint nothing.
void paint_interior(Scenery& scenery, Ramp color) {
    paint_room(scenery, color);
    stand(scenery, 'R', rug(color), 2);
    stand(scenery, 'L', shelves(), 2);
    stand(scenery, 'W', window(), 2);
    stand(scenery, 'H', hearth(scenery.moment), 2);
    stand(scenery, 'D', bed(), 2);
    stand(scenery, 'C', counter());
    // The square that answers for the shopkeeper looks like the rest of the counter.
    stand(scenery, 'q', counter());
    stand(scenery, 'A', table());
    stand(scenery, 'O', barrel());
}

void paint_tarn(Scenery& scenery) {
    // The boat's own square is lake too, so there is water under the boat and still water there
    // when it has sailed.
    constexpr std::string_view lake = "~&=v";
    paint_water(scenery, lake, water);
    paint_meadow(scenery, lake);
    paint_paths(scenery, ":01");
    paint_plants(scenery);
    // The village jetty runs down the map, while this one runs east from the shore, hence the
    // turn.
    stand(scenery, '=', turned_clockwise(jetty()), 2);
    stand(scenery, 'P', mountain(2), 2);
    stand(scenery, 'M', mountain(1));
    stand(scenery, '1', cave_mouth());
    stand(scenery, 'Y', fir());
    stand(scenery, '0', hamlet(), 2);
}

// The same symbols as outdoors get other pictures here: '*' is glowing mushrooms instead of
// flowers, and '0' is daylight at the way out.
void paint_hollow(Scenery& scenery) {
    paint_water(scenery, "~", teal);
    paint_cave(scenery, "#", "~");
    stand(scenery, '*', glowcaps(scenery.moment));
    stand(scenery, '0', daylight(), 2);
    stand(scenery, 'f', nest());
    stand(scenery, 's', signpost());
    stand(scenery, 'K', crystals(teal));
    stand(scenery, 'Q', crystals(fire));
    stand(scenery, 'I', stalagmite());
}

// What add_place needs to build one map. The plan is held by reference, so it must outlive the
// Place; the plans above last as long as the program.
struct Place {
    std::string name;
    const Plan& plan;
    SceneryPainter paint;
    People people;
    int song = 0;
    int entry_script = 0;
    std::string_view haunted{}; // the symbols on which battles happen
};

// The boat sails on vehicle bit A, and lands on bit B.
MapCell cell_for(char symbol) {
    // Sorts a symbol into water, solid or open ground. A symbol in neither list counts as open
    // ground, so a new kind of obstacle must be added to the solid ones or heroes will walk
    // through it.
    constexpr std::string_view afloat = "~&v";
    constexpr std::string_view solid = " #ABCDFHIKLMOPQTUWXYfhqs";
    // Walls on all sides stop walkers, and the vehicle bit is what lets the boat through.
    if (afloat.find(symbol) != std::string_view::npos)
        return {.pass = all_walls | pass_bit::vehicle_a};
    if (solid.find(symbol) != std::string_view::npos)
        return {.pass = all_walls};
    // Open ground is also where the boat may land, and that includes the jetties, as '=' and 'p'
    // are in neither list.
    MapCell cell{.pass = pass_bit::vehicle_b, .start = symbol == '@'};
    // A digit is its own door number, so '2' is door 2. This allows ten doors on a map.
    if (in_range_int(symbol, '0', '9'))
        cell.door = symbol - '0';
    return cell;
}

// Turns a Place into a numbered map. Properties belong to the symbol, not to the square, so every
// square with the same symbol has the same walls, battles and NPC type.
void add_place(GameDef& game, const Place& place) {
    MapLegend legend;
    for (const std::string& row : place.plan)
        for (const char symbol : row)
            legend[symbol] = cell_for(symbol);
    // Comes after the loop above, which assigns whole cells and would wipe out the battles set
    // here.
    for (const char symbol : place.haunted)
        legend[symbol].foes = 1;
    std::vector<NPCType> npc_types;
    // Types are numbered in the order of the list, which the boat scripts depend on. A letter that
    // occurs several times in the plan puts several NPCs of one type on the map.
    for (const auto& [letter, npc] : place.people)
        legend[letter].npc = add(npc_types, npc);

    // The number comes from the order in which places are added, so the calls in add_places must
    // follow the place constants.
    const int number = add_map(game, place.plan, legend);
    paint_map(game, number, place.plan, place.paint);
    MapDef& map = game.maps[number];
    map.name = place.name;
    map.npc_types = npc_types;
    // Stored plus one, unlike the script below, where the plain number is used and 0 means none.
    map.header[gmap_word::music] = place.song + 1;
    map.header[gmap_word::autorun_script] = place.entry_script;
    map.header[gmap_word::name_ticks] = 30;
    map.header[gmap_word::foot_offset] = -2;
    map.header[gmap_word::allow_minimap] = 1;
}

// Makes the boat the game's one vehicle and returns the script to run on entering the tarn.
int add_boat(GameDef& game, const LampScripts& lamp) {
    using namespace script_writer;
    const BoatScripts scripts = add_boat_scripts(game);
    VehicleData boat = default_vehicles()[0];
    boat.name = "Dabchick";
    // Lets the hero step off onto squares with vehicle bit B, which cell_for gives to open ground.
    boat.dismount_rule = VehicleRule::b;
    // The minus sign marks the number as a script and not a text box. The script notes where the
    // boat was left.
    boat.dismount_action = -scripts.moor;
    // Replaces the whole list, so that the boat is vehicle 0, as its NPC expects.
    game.vehicles = {boat};
    // The cave opens onto the tarn, so arriving here is the moment to put the lamp away. Then the
    // boat is moved to where it was last left.
    return add_script(game,
                      {.name = "enter tarn", .body = {call(lamp.leave_cave), call(scripts.put_at_mooring)}});
}

} // namespace

// Scripts are made first, because the people and the maps refer to them by number. Doors are
// linked last, when all the maps exist.
void add_places(GameDef& game) {
    const LampScripts lamp = add_lamp_scripts(game);
    const Scenes scenes = add_scenes(game);
    game.gen[gen_word::new_game_script] = scenes.opening;
    game.gen[gen_word::load_game_script] = scenes.after_load;

    // In the order of their numbers.
    add_place(game, {"Reedmere", village_plan, paint_village, village_people(game, lamp), song::village});
    add_place(game, {"Odo's Oddments", store_plan, [](Scenery& s) { paint_interior(s, teal); },
                     store_people(game), song::hearth});
    add_place(game, {"The Dozy Duck", inn_plan, [](Scenery& s) { paint_interior(s, red); }, inn_people(game),
                     song::hearth});
    // The tarn's entry script comes from add_boat, which also sets up the vehicle.
    add_place(game, {"The Tarn", tarn_plan, paint_tarn, tarn_people(game), song::tarn, add_boat(game, lamp)});
    // Entering fills the lamp. Battles happen on bare floor and among the mushrooms, which leaves
    // the paths of ':' by the entrance and the nest quiet.
    add_place(game, {"Glimmer Hollow", cave_plan, paint_hollow, cave_people(game, lamp, scenes.last_scene),
                     song::cave, lamp.enter_cave, ".*"});
    // Makes Pip's tale true that a boat leaving one edge comes back at the other.
    game.maps[place::tarn].header[gmap_word::edge_mode] = static_cast<int>(EdgeMode::wrap);

    // In the store, the inn and the cave, door 0 is the way out. Village door 0 is at the east
    // edge, at the end of the path.
    link_doors_both_ways(game, {place::village, 0}, {place::tarn, 0});
    link_doors_both_ways(game, {place::village, 1}, {place::store, 0});
    link_doors_both_ways(game, {place::village, 2}, {place::inn, 0});
    link_doors_both_ways(game, {place::tarn, 1}, {place::cave, 0});
}

} // namespace sample
