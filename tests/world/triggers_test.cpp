// Where the world hands over to scripts, battles, screens and saves, played through the whole program.
#include "foundation/game_paths.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "graphics/slices/game_slices.h"
#include "graphics/widgets/fades.h"
#include "menus/saves/save_slots.h"
#include "script/instances.h"
#include "script/world_actions.h"
#include "support/scratch.h"
#include "support/scripts.h"
#include "world/current_map.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/main_loop.h"
#include "world/map_entry.h"
#include "world/map_state_files.h"
#include "world/menu_stack.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/random_battles.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/vehicles.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr int always = -1;
constexpr int runs = 100; // the global in which the recorder counts; its arguments go into the next three
constexpr int boat_slot = 1;

// The leader faces NPC 0. NPC 1, on its left, is vehicle 0. To its right lie wild and harmful ground.
GameDef small_world() {
    // The leader starts at column 2, row 1, facing down. A bare press of Space therefore uses c,
    // the NPC of type 2, while the boat on the left has to be turned to first.
    GameDef game = starter_game({"..a", ".b@,!", "..c"});
    game.maps[0].npc_types[1].vehicle_plus_one = 1;
    game.maps[0].header[gmap_word::harm_damage] = 1000;
    game.vehicles = {{.speed = 5}};
    game.formation_sets = {{.formations_plus_one = {1}}};
    return game;
}

// Counts before it copies its arguments, so a run shows in the count whatever was passed.
// Arguments that a trigger leaves out are expected to arrive as 0.
int add_recorder(GameDef& game) {
    return add_script(game, {.name = "record",
                             .arguments = 3,
                             .body = {increment(global(runs)), set(global(runs + 1), local(0)),
                                      set(global(runs + 2), local(1)), set(global(runs + 3), local(2))}});
}

int& header(GameDef& game, int word) {
    return game.maps[0].header[word];
}

void set_main_menu(GameDef& game, MenuData menu) {
    SortMenuItems(menu);
    game.menus[main_menu] = std::move(menu);
}

// The NPC below the leader opens this box, which is box 1.
void give_box(GameDef& game, const TextBox& box) {
    game.maps[0].npc_types[2].text_box = add(game.text_boxes, box);
}

int& leader_hp() {
    return hero_states[0].cur[Stat::hp];
}

void wait(Play& /*game*/) {}

void talk(Play& game) {
    game.press(Key::space);
    game.advance_text_box();
}

// The boat blocks the way, so Left only turns the leader and Space then uses it. Mounting is
// waited out because the caller's next key has to find the party riding.
void board(Play& game) {
    game.press({Key::left, Key::space});
    EXPECT_TRUE(game.wait_until([] { return vehicle_state.active && !vehicle_in_transition(); }, 20));
}

// Steps onto the wild tile and only then runs the countdown out, so the battle comes on the next
// tick however long the countdown was.
void meet_foes(Play& game) {
    game.walk(Key::right);
    random_battle_countdown = 0;
    game.tick();
}

// Needs last_battle_result to be 0 on entry, since an older result would end the loop before a key
// is pressed.
void win_battle(Play& game) {
    for (int frame = 0; frame < Play::patience && last_battle_result == 0; ++frame)
        game.press(Key::enter);
}

void choose_first_item(Play& game) {
    game.press({Key::escape, Key::enter});
}

void load(Play& game, int slot) {
    pending_world_actions.load_slot = slot;
    game.tick(2);
}

auto save_and_load(int slot) {
    return [slot](Play& game) {
        savegame(slot);
        load(game, slot);
    };
}

struct TriggerCase {
    const char* name;
    void (*attach)(GameDef& game, int script);
    // A std::function, unlike attach, because save_and_load returns a lambda with a captured slot,
    // which does not convert to a function pointer.
    std::function<void(Play&)> provoke;
    std::array<int, 3> arguments{};
};

// A new definition and a new Play for each case keep one trigger's count from reaching the next.
// The ticks after provoke let the script run and would also reveal a second run.
void expect_one_run_each(std::initializer_list<TriggerCase> cases) {
    for (const TriggerCase& trigger : cases) {
        SCOPED_TRACE(trigger.name);
        GameDef definition = small_world();
        trigger.attach(definition, add_recorder(definition));
        Play game(definition);
        trigger.provoke(game);
        game.tick(15);
        EXPECT_EQ(global_vars[runs], 1) << game.text();
        EXPECT_THAT(std::span(global_vars).subspan(runs + 1, 3),
                    testing::ElementsAreArray(trigger.arguments));
    }
}

TEST(WorldTriggers, OfTheGameAndItsMapsRunOnceWithTheirArguments) {
    const auto on_load = [](GameDef& game, int script) { game.gen[gen_word::load_game_script] = script; };
    expect_one_run_each({
        {"new game", [](GameDef& game, int script) { game.gen[gen_word::new_game_script] = script; }, wait},
        {"load", on_load, save_and_load(3), {3}},
        {"quick load", on_load, save_and_load(quick_save_slot), {-1}},
        {"autorun",
         [](GameDef& game, int script) {
             header(game, gmap_word::autorun_script) = script;
             header(game, gmap_word::autorun_argument) = 77;
         },
         wait,
         {77}},
        {"each step, which the start of a game counts as",
         [](GameDef& game, int script) { header(game, gmap_word::each_step_script) = script; },
         wait,
         {2, 1, static_cast<int>(Direction::down)}},
        {"key", [](GameDef& game, int script) { header(game, gmap_word::on_key_script) = script; },
         [](Play& game) { game.press(Key::x); }},
        {"instead of a battle",
         [](GameDef& game, int script) {
             header(game, gmap_word::instead_of_battle_script) = script;
             // Entries are formation numbers plus one and 0 is an empty entry. Only formation 7
             // can come up, which the script gets as its first argument, followed by formation set
             // 1.
             game.formation_sets[0].formations_plus_one = {0, 8};
         },
         meet_foes,
         {7, 1}},
        {"after a battle, in place of the autorun script",
         [](GameDef& game, int script) {
             header(game, gmap_word::autorun_script) = header(game, gmap_word::after_battle_script) = script;
         },
         [](Play& game) {
             // The autorun script is the same recorder and has run at the start, so that run is
             // wiped. If both scripts ran after the battle, the count would be 2.
             global_vars[runs] = 0;
             meet_foes(game);
             win_battle(game);
         },
         {1}},
    });
}

TEST(WorldTriggers, OfNpcsBoxesAndVehiclesRunOnceWithTheirArguments) {
    // Mount and dismount actions take a negative number as a script and a positive one as a text
    // box, hence the minus sign. menu_action below takes the script's number as it is.
    const auto on_dismount = [](GameDef& game, int script) { game.vehicles[0].dismount_action = -script; };
    expect_one_run_each({
        {"NPC",
         [](GameDef& game, int script) {
             // The script gets the NPC's own argument, 9, and then a reference to the NPC. c is in
             // slot 2, and the expected reference is -(2 + 1) = -3.
             game.maps[0].npc_types[2] = {.script = script, .script_argument = 9};
         },
         talk,
         {9, -3}},
        {"instead of a box",
         [](GameDef& game, int script) {
             give_box(game, {.instead = {always, -script}});
         },
         talk},
        {"after a box",
         [](GameDef& game, int script) {
             give_box(game, {.next = {always, -script}});
         },
         talk},
        {"mounting", [](GameDef& game, int script) { game.vehicles[0].mount_action = -script; }, board},
        {"a vehicle's key", [](GameDef& game, int script) { game.vehicles[0].menu_action = script; },
         [](Play& game) {
             board(game);
             game.press(Key::escape);
         }},
        {"dismounting", on_dismount,
         [](Play& game) {
             board(game);
             game.press(Key::space);
         }},
        {"a ride that a map ends", on_dismount,
         [](Play& game) {
             board(game);
             // Raised by hand, without a real change of map. The ride has to end and run the
             // dismount script although nobody pressed Space.
             pending_world_actions.map_changed = true;
         }},
    });
}

TEST(WorldTriggers, OfMenusRunOnceWithTheirArguments) {
    expect_one_run_each({
        // The first item of a run has handle 1.
        {"an item while the game goes on",
         [](GameDef& game, int script) {
             // This menu lets the game go on, and its script is passed the handle of the chosen
             // item. The script of the next case gets the three extra values instead.
             set_main_menu(
                 game,
                 {.allow_gameplay = true,
                  .suspend_player = true,
                  .item_list = {{.type = MenuItemType::script, .subtype = script, .extra = {4, 5, 6}}}});
         },
         choose_first_item,
         {1}},
        {"an item that skips the close script",
         [](GameDef& game, int script) {
             // The item and the closing of the menu share one recorder, so a close script that was
             // not skipped would count as a second run.
             set_main_menu(game, {.on_close_script = script,
                                  .item_list = {{.type = MenuItemType::script,
                                                 .subtype = script,
                                                 .extra = {4, 5, 6},
                                                 .close_when_selected = true,
                                                 .skip_close_script = true}}});
             // Without this, a second start of a script that is still running may be dropped,
             // which would hide a close script that should have been skipped.
             set_preference(game, Preference::allow_double_triggered_scripts);
         },
         choose_first_item,
         {4, 5, 6}},
        {"closing by an item",
         [](GameDef& game, int script) {
             set_main_menu(game, {.on_close_script = script, .item_list = {{.close_when_selected = true}}});
         },
         choose_first_item},
        {"cancelling", [](GameDef& game, int script) { game.menus[main_menu].on_close_script = script; },
         [](Play& game) { game.press(Key::escape, 2); }},
    });
}

TEST(WorldTriggers, LeaveTheArgumentsOfAScriptThatIsRunningAlready) {
    GameDef definition = small_world();
    // The start of the game counts as a step at column 2, so the script is waiting with argument 2
    // when the leader steps to column 3. That second trigger must neither start another run nor
    // turn the 2 into a 3.
    header(definition, gmap_word::each_step_script) = add_script(
        definition,
        {.arguments = 3, .body = {cmd("wait", 20), increment(global(runs)), set(global(0), local(0))}});
    Play game(definition);
    game.walk(Key::right);
    game.tick(40);
    EXPECT_EQ(global_vars[runs], 1);
    EXPECT_EQ(global_vars[0], 2);
}

TEST(ScriptErrors, NameWhatTheWorldCouldNotDo) {
    GameDef definition = small_world();
    give_box(definition, text_box_saying("<${S32}>"));
    add_map(definition, {std::string(30, '.')});
    Play game(definition);
    EXPECT_THAT(run_script(game, {cmd("showtextbox", 1), cmd("wait", 8)}).errors,
                ElementsAre(AllOf(HasSubstr("${S#} text box insert"), HasSubstr("string ID"))));
    EXPECT_TRUE(game.shows("<>"));

    // The state saved here comes from map 0, which is 16 by 10. Map 1 is 30 wide, so loading it
    // there has to be refused with both sizes named.
    savemapstate(0, map_part::pass, StateKind::slot);
    current_map = 1;
    enter_map();
    EXPECT_THAT(run_script(game, {cmd("loadmapstate", map_part::pass, 0)}).errors,
                ElementsAre(HasSubstr("tried to load saved passmap state which is size 16*10, while the "
                                      "map is size 30*10")));
}

TEST(LoadingDuringPlay, KeepsNothingOfTheAbandonedGameButTheJoystickSwitch) {
    GameDef definition = small_world();
    // Under this rule the map keeps its tiles and NPCs when it is left. The changes made below
    // must not come back that way after the load.
    header(definition, gmap_word::npc_save_rule) = header(definition, gmap_word::tile_save_rule) =
        static_cast<int>(MapSaveRule::save_on_leaving);
    // Tag 7 follows from what is equipped, so it must be on after the load, while tag 5, set by
    // hand after the save, must be off.
    definition.items[0].tags.equipped = 7;
    Play game(definition);
    game.press(Key::f2);

    const std::string enemies = file_content(temp_file("dt1.tmp"));
    const std::string formations = file_content(temp_file("for.tmp"));
    put_file(temp_file("dt1.tmp"), "changed");
    put_file(temp_file("for.tmp"), "changed");
    writeblock(map_layers[0], 0, 0, 9);
    npc_instances[0].suspend_use = true;
    enter_map();
    gen[gen_word::joystick_enabled] = 1;
    set_tag(5, true);
    // The key is struck in the very tick in which the party dies.
    game.walk(Key::right);
    game.press(Key::right);
    // One tick of the step onto harmful ground is left: moving right counts hero_xgo up from -20
    // by 4 a tick, to -4 here. The tick of the F3 press thus finishes the step and deals the
    // deadly damage.
    ASSERT_TRUE(game.wait_until([] { return hero_xgo[leader] == -default_hero_speed; }, 5));
    game.press(Key::f3);
    game.tick(2);

    ASSERT_FALSE(game.exit_code());
    EXPECT_EQ(leader_tile(), (MapPoint{2, 1}));
    EXPECT_EQ(readblock(map_layers[0], 0, 0), plain_tile::floor);
    EXPECT_EQ(npc_instances[0].id, 1);
    EXPECT_FALSE(npc_instances[0].suspend_use);
    EXPECT_TRUE(file_content(temp_file("dt1.tmp")) == enemies);
    EXPECT_TRUE(file_content(temp_file("for.tmp")) == formations);
    EXPECT_TRUE(!tag_is_set(5) && tag_is_set(7));
    EXPECT_EQ(gen[gen_word::joystick_enabled], 1);
    EXPECT_TRUE(faded_in);
}

TEST(LoadingDuringPlay, ResumesARideOnlyOnAnNpcThatIsStillThere) {
    constexpr int sunk = 5;
    GameDef definition = small_world();
    definition.maps[0].npc_types[1].tag1 = -sunk;
    definition.vehicles[0].elevation = 8;
    Play game(definition);
    board(game);
    savegame(0);
    // Slot 1 holds a ride whose NPC this tag hides, and slot 2 one on an NPC that the map does not
    // have. Slot 0, saved before, is the ride that can be resumed.
    set_tag(sunk, true);
    savegame(1);
    set_tag(sunk, false);
    vehicle_state.npc = 50;
    savegame(2);

    load(game, 0);
    EXPECT_TRUE(riding_npc(boat_slot) && !vehicle_in_transition());
    EXPECT_EQ(hero_z[leader], 8);
    EXPECT_EQ(hero_speed[leader], 5);

    for (const auto& [slot, message] :
         {std::pair{1, "Vehicle NPC ref 0 in save state is now disabled by tags"},
          {2, "Vehicle NPC ref 49 in save state does not exist in game anymore"}}) {
        // Empties the log, so the message found next comes from this load. It gives the vehicle's
        // slot less one: slot 1 reads as ref 0 and slot 50 as ref 49.
        take_log();
        load(game, slot);
        EXPECT_THAT(take_log(), HasSubstr(message));
        EXPECT_TRUE(game.wait_until([] { return !vehicle_state.active; }, 20));
        EXPECT_EQ(hero_z[leader], 0);
        EXPECT_EQ(hero_speed[leader], default_hero_speed);
    }
}

MenuItemData screen_item(SpecialScreen screen) {
    return {.type = MenuItemType::special_screen, .subtype = static_cast<int>(screen)};
}

TEST(MenuScreens, SaveAndThenLoadWithoutRunningTheCloseScript) {
    GameDef definition = small_world();
    set_main_menu(definition,
                  {.on_close_script = add_recorder(definition),
                   .item_list = {screen_item(SpecialScreen::save), screen_item(SpecialScreen::load)}});
    definition.menus[main_menu].item_list[1].close_when_selected = true;
    Play game(definition);
    gold = 11;
    game.press(Key::escape);
    ASSERT_TRUE(game.choose("Save"));
    game.press({Key::down, Key::enter});
    ASSERT_TRUE(save_slot_used(0)) << game.text();

    gold = 22;
    take_log();
    ASSERT_TRUE(game.choose("Load"));
    game.press(Key::enter);
    game.tick(2);
    EXPECT_EQ(gold, 11) << game.text();
    EXPECT_TRUE(open_menus.empty());
    EXPECT_EQ(global_vars[runs], 0);
    EXPECT_THAT(take_log(), Not(HasSubstr("invalid slot")));
}

TEST(MenuScreens, UpdateTagsAndNpcsAsSoonAsTheyClose) {
    constexpr int bob_leads = 5;
    GameDef definition = small_world();
    definition.heroes[add(definition.heroes, definition.heroes[0])].tags.leader = bob_leads;
    definition.maps[0].npc_types[0].tag1 = -bob_leads;
    set_main_menu(definition, {.item_list = {screen_item(SpecialScreen::order_or_team)}});
    Play game(definition);
    add_hero_to_slot(2, 1);
    choose_first_item(game);
    EXPECT_FALSE(game.shows("-REMOVE-"));
    // Picks the leader, moves to slot 1, swaps the two and leaves the screen. The main menu is
    // still open afterwards, so tag and NPC must not wait for it to close.
    game.press({Key::enter, Key::right, Key::enter, Key::escape});
    EXPECT_EQ(open_menus.size(), 1U);
    EXPECT_TRUE(tag_is_set(bob_leads));
    EXPECT_LT(npc_instances[0].id, 0);
}

TEST(BoxEffects, FightABattleAndGoOnAfterIt) {
    GameDef definition = small_world();
    // Item and next box have to wait for the battle: the item count is still 0 after talk and
    // becomes 1 once the battle is won. The next box, 2, is the one added below.
    give_box(definition, {.battle = {always, 0}, .item = {always, 1}, .next = {always, 2}});
    add(definition.text_boxes, text_box_saying("Well fought"));
    Play game(definition);
    talk(game);
    EXPECT_EQ(count_inventory_item(1), 0);
    win_battle(game);
    EXPECT_EQ(count_inventory_item(1), 1);
    EXPECT_TRUE(game.wait_for_text("Well fought", 10));
    EXPECT_TRUE(faded_in);
}

TEST(BoxEffects, OpenAShopAndThenAskANewcomersName) {
    GameDef definition = small_world();
    add(definition.shops, {.shop = shop_offering("Corner", {ShopOption::map, ShopOption::save})});
    definition.heroes[add(definition.heroes, definition.heroes[0])].rename_on_joining = true;
    // Shops are counted from 1 here, so the size of the list is the number of the last one.
    // hero_add counts the same way: 2 is the hero at index 1, copied above.
    give_box(definition,
             {.shop = {always, size_of(definition.shops)}, .hero_condition = always, .hero_add = 2});
    Play game(definition);
    talk(game);
    EXPECT_TRUE(game.wait_for_text("Corner", 2));
    game.press(Key::escape);
    game.type("ie");
    game.press(Key::enter);
    game.tick(2);
    EXPECT_EQ(hero_names[1], "Annie");
    EXPECT_FALSE(textbox_showing) << "no key has gone on to the NPC";
    EXPECT_TRUE(open_menus.empty());
}

TEST(BoxEffects, HealOnlyThoseWhoPayForTheInn) {
    GameDef definition = small_world();
    // A negative shop number is an inn and its size the price. Paying 30 out of 35 leaves 5.
    give_box(definition, {.shop = {always, -30}});
    Play game(definition);
    gold = 35;
    leader_hp() = 1;
    talk(game);
    EXPECT_TRUE(game.wait_for_text("THE INN COSTS 30", 2));
    game.press(Key::escape);
    EXPECT_EQ(leader_hp(), 1);

    talk(game);
    game.press(Key::enter);
    game.tick(2);
    EXPECT_EQ(gold, 5);
    EXPECT_EQ(leader_hp(), 100);
    EXPECT_TRUE(faded_in && !textbox_showing);
}

// The box's battle is lost before it begins, and the box has opened the next one by then.
void lose_battle(Play& game) {
    leader_hp() = 0;
    talk(game);
}

GameDef with_fatal_box() {
    GameDef definition = small_world();
    give_box(definition, {.battle = {always, 0}, .next = {always, 2}});
    add(definition.text_boxes, text_box_saying("Well fought"));
    return definition;
}

TEST(PartyDeath, IsLeftToItsScriptWithTheTextBoxGone) {
    GameDef definition = with_fatal_box();
    definition.gen[gen_word::death_script] = add_recorder(definition);
    Play game(definition);
    lose_battle(game);
    ASSERT_TRUE(game.wait_until([] { return global_vars[runs] == 1; }));
    game.tick(10);
    EXPECT_EQ(global_vars[runs], 1);
    EXPECT_TRUE(faded_in && !game.exit_code());
    EXPECT_FALSE(textbox_showing);
    // The flag alone would not show a box whose slices were left on the screen.
    EXPECT_EQ(TextBoxLayerSlice->NumChildren, 0);
}

TEST(PartyDeath, WithoutAScriptLeadsToTheLoadMenuIfThereIsASave) {
    GameDef definition = with_fatal_box();
    set_preference(definition, Preference::skip_load_menu, false);
    {
        // With no save there is nothing to load and the program ends with 0. The braces destroy
        // this game before the second one starts, as both work on the same globals.
        Play game(definition);
        lose_battle(game);
        EXPECT_EQ(game.wait_for_exit(), 0);
    }
    Play game(definition);
    savegame(0);
    lose_battle(game);
    EXPECT_TRUE(game.wait_for_text("New Game", 300));
}

} // namespace
