/*
 * Builds the scripts of the story, the lamp and the boat. The C++ functions here run once, while
 * the game is being made: those that return an Expr give a piece of script, and the add_ functions
 * store a whole script and return its number, or a set of numbers. A script that calls another
 * needs that number, so scripts are added from the innermost outwards. While the game is played,
 * four global variables hold what has to outlast a map or a saved game: the oil, the mooring and
 * the scene under way, by which loading decides whether to replay a scene.
 */
#include "sample_game/story/scenes.h"

#include "graphics/input/player_controls.h"
#include "sample_game/art/colors.h"
#include "sample_game/story/dialogue.h"

namespace sample {
namespace {

using namespace script_writer;

// Saved games refer to these by number, so a number must not be given a new meaning. All begin at
// 0, which stands for no oil, no mooring and no scene.
constexpr Variable lamp_oil = global(1), boat_x = global(2), boat_y = global(3), scene_under_way = global(4);
constexpr int leader = 0;

// The part of a scene that is under way. Saved games hold these numbers, so they keep them.
namespace scene {
// None must stay 0, the value of a variable that was never set.
enum : int { none, opening, after_the_battle, homecoming };
}

Expr begin_scene(int which) {
    return set(scene_under_way, which);
}

Expr play(int sound) {
    return cmd("playsound", sound, 0, 1);
}

Expr pause(int ticks) {
    return cmd("wait", ticks);
}

// Flaps a sprite slice of Vesper along a straight line, by so many pixels in each tick.
Expr fly(Variable moth, int ticks, int dx, int dy) {
    // Uses local variable 1 for counting, so a script that calls this must keep its sprite in
    // another one, as the theft does with 0.
    const Variable tick = local(1);
    // The wings change every third tick: ticks 1 and 2 show the first picture, 3 to 5 the second,
    // 6 to 8 the first again. Each step adds to the present position, so flights can follow one
    // another without a jump.
    return for_(tick, 1, ticks,
                {
                    cmd("replacelargeenemysprite", moth, large_enemy::vesper + tick / 3 % 2, default_palette),
                    cmd("placesprite", moth, cmd("slicex", moth) + dx, cmd("slicey", moth) + dy),
                    pause(1),
                });
}

// Vesper starts at (-80, -50), beyond the top left corner. 25 ticks of (8, 1) bring her to (120,
// -25), and 12 ticks of (0, 1) lower her to (120, -13), where the flame goes out. 22 ticks of (10,
// -3) end at (340, -79), past the right edge of a screen 320 wide, so she is out of sight when her
// sprite is freed.
Expr theft_of_the_flame(GameDef& game) {
    const Variable moth = local(0);
    return do_({
        cmd("stopsong"),
        play(sound::wings),
        say(game, {{wren, "Gran? Is it me, or is the wind... flapping?"}}),
        cmd("playsong", song::vesper),
        set(moth, cmd("loadlargeenemysprite", large_enemy::vesper, default_palette)),
        cmd("placesprite", moth, -80, -50),
        fly(moth, 25, 8, 1),
        fly(moth, 12, 0, 1),
        cmd("settag", tag::flame_gone, 1),
        play(sound::fire),
        say(game, {{vesper, "So sorry. Only borrowing it."}}),
        play(sound::wings),
        fly(moth, 22, 10, -3),
        cmd("freeslice", moth),
        cmd("stopsong"),
        pause(8),
    });
}

// The choice is attached to the last question box while the game is built, and its tag is read
// when the scene is played. Either answer leads to the same errand; only the words differ. The 90
// pennies and the button are named again in the text and must agree with the commands.
Expr grans_errand(GameDef& game) {
    const int question =
        add_talk(game, {
                           {gran, "Three hundred years that flame has burned, and off it goes with a moth."},
                           {gran, "The boats need it to find their way home. My knees will never manage "
                                  "Glimmer Hollow. Will you go?"},
                       });
    offer_choice(game, tag::wren_is_eager, "Of course!", "Must I?");
    return do_({
        show_talk(question),
        if_(cmd("checktag", tag::wren_is_eager), {say(game, {{gran, "That's my girl."}})},
            {say(game, {{gran, "No, dear. You may also stay and explain it to forty fishermen."},
                        {wren, "I'll get my coat."}})}),
        cmd("getmoney", 90),
        cmd("getitem", item::button, 1),
        play(sound::coins),
        say(game,
            {
                {narrator, "Gran gives Wren 90 pennies and a shiny brass button."},
                {gran, "See Odo for supplies, and Perch on the jetty for a boat. The button is for the frog "
                       "at the inn. You'll see."},
                {narrator, "Walk with the arrow keys. Enter talks and takes; Esc opens the menu."},
            }),
    });
}

// Starts the title song, which goes on through the homecoming. Loading a save made during the
// homecoming starts that song again for the same reason.
Expr vesper_explains(GameDef& game) {
    return do_({
        say(game,
            {
                {vesper, "Enough! Take it, then. Only... go quietly. They have just stopped shivering."},
                {wren, "The caterpillars? You took it to keep them warm?"},
                {vesper, "The frost came early this year."},
                {wren, "But you never needed all of it. Hold still, I have a candle somewhere."},
            }),
        play(sound::chime),
        cmd("playsong", song::title),
        say(game,
            {
                {narrator,
                 "Wren lights the candle. Now there are two flames, and neither is the smaller for it."},
                {vesper, "Oh. Is THAT how they work?"},
                {puddock, "I propose that the ballad leave out the part where we hit her."},
            }),
    });
}

// The screen is dark while the flame is put back and the heroes are moved. The map's music is held
// back first, or the village song would cut off the title song on arrival. The short pauses let
// the new picture settle before it is faded in. The scene ends the game, so the player never needs
// the controls back.
Expr homecoming(GameDef& game) {
    return do_({
        cmd("fadescreenout", 0, 0, 0),
        cmd("settag", tag::flame_gone, 0),
        cmd("suspendmapmusic"),
        cmd("teleporttomap", place::village, beacon_square.x, beacon_square.y),
        cmd("setherodirection", leader, Direction::up),
        pause(2),
        cmd("fadescreenin"),
        pause(12),
        say(game,
            {
                {gran, "There. And every boat home by morning. You left some with the moth, I hope?"},
                {wren, "I said I'd look in on Tuesdays, to trim the wick."},
                {gran, "Then you're no apprentice any more, Wren. You're a lamplighter."},
            }),
        cmd("fadescreenout", 0, 0, 0),
        cmd("showbackdrop", backdrop::ending),
        pause(2),
        cmd("fadescreenin"),
        pause(30),
        say(game,
            {{narrator, "And in spring, five small moths came to Reedmere, to say thank you to the light."}}),
        cmd("waitforkey", Control::use),
        cmd("gameover"),
    });
}

// Oil is counted in drops, one pixel of the gauge for each. At 12 ticks a drop, a full lamp lasts
// 48 * 12 = 576 ticks.
constexpr int full_lamp = 48; // also the width of the gauge
constexpr int lamp_timer = 0;
constexpr int ticks_per_drop = 12;

// The gauge is built afresh at each change, so that no slice handle has to outlive a saved game.
Expr clear_gauge() {
    // This is an expression and not a stored handle, so each turn of the loop asks again for the
    // first child and the loop ends when none is left. It empties the whole sprite layer, so no
    // scene should keep a sprite of its own there while the lamp burns.
    const Expr first = cmd("firstchild", cmd("spritelayer"));
    return while_(first, {cmd("freeslice", first)});
}

// Creates a slice, hangs it under its parent and places it there. Once attached, the slice belongs
// to the parent, so the same variable can be used for the next part.
Expr attach(Variable slice, const Expr& made, const Expr& parent, int x, int y) {
    return do_({set(slice, made), cmd("setparent", slice, parent), cmd("placesprite", slice, x, y)});
}

Expr plain_rectangle(Variable slice, int color) {
    constexpr int no_border = -2;
    return do_({cmd("setrectborder", slice, no_border), cmd("setrectbgcol", slice, color)});
}

// Draws from back to front: with no oil, a dark see-through sheet over the whole screen, then the
// panel with lamp, number and bar. The panel is 72 wide; a full bar runs from 19 to 67 inside it.
// The comparison lamp_oil == 0 gives 0 or 1 and so picks the lit or the empty lamp picture. The
// bar is left out at zero, where it would have no width.
int add_gauge_script(GameDef& game) {
    constexpr int see_through = 1;
    constexpr int caption = 0; // a script string
    const Variable panel = local(0), part = local(1);
    const Expr screen = cmd("spritelayer");
    return add_script(
        game,
        {.name = "show lamp gauge",
         .body = {
             clear_gauge(),
             if_(lamp_oil == 0,
                 {
                     attach(part, cmd("createrect", 320, 200, 0), screen, 0, 0),
                     plain_rectangle(part, night[0]),
                     cmd("setrecttrans", part, see_through),
                 }),
             attach(panel, cmd("createrect", full_lamp + 24, 21, 0), screen, 4, 4),
             attach(part, cmd("loadwalkaboutsprite", walkabout::hand_lamp, default_palette), panel, 0, -4),
             cmd("setspriteframe", part, lamp_oil == 0),
             attach(part, cmd("createtext"), panel, 19, 3),
             cmd("setstringfromtable", caption, "Oil "),
             cmd("appendnumber", caption, lamp_oil),
             cmd("setslicetext", part, caption),
             if_(lamp_oil > 0,
                 {
                     attach(part, cmd("createrect", lamp_oil, 4, 0), panel, 19, 14),
                     plain_rectangle(part, fire[5]),
                 }),
         }});
}

// Runs the script once, after 12 ticks; burning goes on because that script starts the timer
// again. The same timer is used each time, so filling a burning lamp restarts the wait and does
// not make oil burn twice as fast.
Expr start_lamp_timer(int script) {
    constexpr int unchanged = -1;
    return cmd("settimer", lamp_timer, 1, ticks_per_drop, script, unchanged, unchanged);
}

// The timer has to stop as well, or its next run would draw the gauge again. The oil itself is
// left as it is.
Expr put_lamp_away() {
    return do_({cmd("stoptimer", lamp_timer), clear_gauge()});
}

// Marks the scene first, so that a save made while it runs is replayed from the start. Wren is put
// three squares below the beacon square and walks up those three, and the wait keeps Gran from
// speaking before she arrives. The mark is cleared before the player gets control, so later saves
// do not replay the opening.
int add_opening(GameDef& game) {
    return add_script(
        game,
        {.name = "opening",
         .body = {
             begin_scene(scene::opening),
             cmd("suspendplayer"),
             cmd("setherodirection", leader, Direction::up),
             cmd("setheroposition", leader, beacon_square.x, beacon_square.y + 3),
             pause(4),
             cmd("walkhero", leader, Direction::up, 3),
             cmd("waitforhero", leader),
             say(game,
                 {{gran, "Wick trimmed, brass polished, and not one eyebrow lost. You're learning, Wren."}}),
             theft_of_the_flame(game),
             cmd("setherodirection", leader, Direction::left),
             cmd("playsong", song::village),
             grans_errand(game),
             begin_scene(scene::none),
             cmd("resumeplayer"),
         }});
}

// A script of its own, because both the end of the battle and a loaded save lead into it.
int add_homecoming(GameDef& game) {
    return add_script(game,
                      {.name = "homecoming", .body = {begin_scene(scene::homecoming), homecoming(game)}});
}

// Takes the lamp away before the talk, so that neither the gauge nor the dark of an empty lamp
// lies over it. It does not take control from the player; the last scene has done that already.
int add_after_the_battle(GameDef& game, int going_home) {
    return add_script(game, {.name = "after the battle",
                             .body = {
                                 begin_scene(scene::after_the_battle),
                                 pause(4),
                                 put_lamp_away(),
                                 vesper_explains(game),
                                 call(going_home),
                             }});
}

// A game saved before the battle needs nothing played again: Vesper can be spoken to once more.
int add_last_scene(GameDef& game, int after_the_battle) {
    // Started by talking to Vesper. If the battle is not won, the player gets control back and the
    // script stops there, so she can be challenged again. After a victory control stays with the
    // script until the game ends.
    return add_script(
        game, {.name = "last scene",
               .body = {
                   cmd("suspendplayer"),
                   say(game,
                       {
                           {wren, "Excuse me. That is our flame, and we need it back."},
                           {vesper, "No. Not yet. Not one step nearer the nest!"},
                           {puddock, "Have at you, madam!"},
                       }),
                   if_(!cmd("fightformation", formation::vesper), {cmd("resumeplayer"), exit_script()}),
                   call(after_the_battle),
               }});
}

// Any other save gets the control back, also one from before the game kept track of its scenes.
int add_after_load(GameDef& game, int opening, int after_the_battle, int going_home) {
    // Runs after each load and picks up by the scene number in the save. The opening puts the
    // flame back first, since the theft is about to be shown again.
    return add_script(game,
                      {.name = "after load",
                       .body = {
                           switch_(scene_under_way,
                                   {
                                       // The flame may have gone already, and the opening begins with it.
                                       {{scene::opening}, {cmd("settag", tag::flame_gone, 0), call(opening)}},
                                       {{scene::after_the_battle}, {call(after_the_battle)}},
                                       // A save keeps the ending's picture and the map's music switched off,
                                       // and the replay begins before the one and after the other.
                                       {{scene::homecoming},
                                        {cmd("showmap"), cmd("playsong", song::title), call(going_home)}},
                                   },
                                   {cmd("resumeplayer")}),
                       }});
}

} // namespace

// The order follows the calls: the homecoming is needed by the scene after the battle, and that
// one by the last scene. The script for loading needs all but the last scene.
Scenes add_scenes(GameDef& game) {
    const int opening = add_opening(game);
    const int going_home = add_homecoming(game);
    const int after_the_battle = add_after_the_battle(game, going_home);
    return {.opening = opening,
            .last_scene = add_last_scene(game, after_the_battle),
            .after_load = add_after_load(game, opening, after_the_battle, going_home)};
}

LampScripts add_lamp_scripts(GameDef& game) {
    const int show_gauge = add_gauge_script(game);
    // The burning script has to name itself for the timer, so its number is asked for in advance.
    // It must be added right after this, since any script added in between would take the number.
    const int burn = next_script_id(game);
    // Stops counting at zero, so the oil is never negative, but keeps running, and the empty lamp
    // and the dark stay on screen until the lamp is filled or put away.
    add_script(game, {.name = "burn oil",
                      .body = {
                          if_(lamp_oil > 0, {decrement(lamp_oil)}),
                          call(show_gauge),
                          start_lamp_timer(burn),
                      }});
    // Used on entering the cave and at its waylamp. The gauge shows 48 at once, and the first drop
    // goes 12 ticks later.
    const int fill_lamp = add_script(game, {.name = "fill lamp",
                                            .body = {
                                                set(lamp_oil, full_lamp),
                                                call(show_gauge),
                                                start_lamp_timer(burn),
                                            }});

    const int rest = add_talk(
        game, {{narrator,
                "A waylamp. Its glow mends all aches, and there is oil to spare. A good place to save."}});
    // Shops are stored plus one elsewhere, so 0 names no shop: it is the free rest that the text
    // promises.
    last_box(game).shop = {always, 0};
    last_box(game).sound_plus_one = sound::chime + 1;
    // The village waylamp runs the same script, and without this test it would light the lamp and
    // its gauge out of doors. In the cave the filling comes before the save, so the saved game has
    // a full lamp.
    const Expr in_cave = cmd("currentmap") == place::cave;
    return {.enter_cave = fill_lamp,
            .leave_cave = add_script(game, {.name = "put lamp away", .body = {put_lamp_away()}}),
            .use_waylamp = add_script(game, {.name = "waylamp",
                                             .body = {
                                                 if_(in_cave, {call(fill_lamp)}),
                                                 show_talk(rest),
                                                 cmd("pickslotandsave"),
                                             }})};
}

// The first script notes the boat's square when the hero steps off, and the second puts the boat
// back there when the tarn is entered. A position of (0, 0) means it was never moored, so it stays
// at the 'v' of the plan. No real mooring can be mistaken for that, as that corner is open water
// with no shore beside it.
BoatScripts add_boat_scripts(GameDef& game) {
    // The number of the boat's NPC type, which is 0 as long as it comes first in tarn_people.
    constexpr int boat = 0;
    return {.moor = add_script(game, {.name = "moor boat",
                                      .body =
                                          {
                                              set(boat_x, cmd("npcx", boat)),
                                              set(boat_y, cmd("npcy", boat)),
                                          }}),
            .put_at_mooring =
                add_script(game, {.name = "find boat",
                                  .body = {
                                      if_(boat_x || boat_y, {cmd("setnpcposition", boat, boat_x, boat_y)}),
                                  }})};
}

} // namespace sample
