// Every command, with arguments meant to hurt, while the game goes on and a monkey presses keys. What these
// tests look for is a crash, a hang or a sanitizer's report. To search further than they do by default:
//
//     player_tests --gtest_filter='*Hostile*' --gtest_random_seed=N
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "graphics/slices/slice_names.h"
#include "script/command_table.h"
#include "script/instance_stack.h"
#include "support/scripts.h"
#include "world/menu_stack.h"

#include <gtest/gtest.h>

namespace {

// The ends of each range, and the first numbers past the limits that commands have.
constexpr std::array numbers = {
    0,
    int32_min,
    -1,
    int32_max,
    1,
    2,
    3,
    4,
    -2,
    5,
    8,
    12,
    15,
    16,
    24,
    32,
    33,
    41,
    60,
    64,
    99,
    100,
    128,
    256,
    300,
    600,
    -301,
    2000,
    4096,
    10'000,
    32'767,
    32'768,
    -32'769,
    65'536,
    int32_max / 20,
    int32_max / 2 + 1,
    int32_min + 1,
    int32_max - 1,
};

// Things that only exist once the game runs. The last is a handle that has gone stale.
Block handles() {
    return {
        cmd("createcontainer", 30, 30),
        cmd("createrect", 30, 30, 0),
        cmd("createtext"),
        cmd("creategrid", 30, 30, 2, 2),
        cmd("loadwalkaboutsprite", 0, -1),
        cmd("spritelayer"),
        cmd("lookupslice", slice_lookup::map_layer(0), 0),
        cmd("lookupslice", slice_lookup::textbox_text, 0),
        cmd("openmenu", 1),
        cmd("menuitembyslot", cmd("topmenu"), 0, 0),
        cmd("menuitembyslot", cmd("topmenu"), 1, 0),
        cmd("npcreference", 0, 0),
        cmd("createtext"),
    };
}

// The scripts draw their arguments from a pool of globals: the numbers, then the handles. Just below it lie
// as many zeros and ones, since a bad argument seldom gets far unless the others are good.
constexpr int pool_start = 3000;
constexpr int harmless_start = pool_start - 50;
const int pool_end = pool_start + size_of(numbers) + size_of(handles()) - 1;

Expr fill_pool() {
    Block statements = {cmd("setstringfromtable", 0, "Some words\nfor ${H0} ${S1}"),
                        cmd("setstringfromtable", 1, std::string(3000, 'W'))};
    int next = harmless_start;
    for (; next < pool_start; ++next)
        statements.push_back(set(global(next), next % 3 == 0));
    for (const int number : numbers)
        statements.push_back(set(global(next++), number));
    for (const Expr& handle : handles())
        statements.push_back(set(global(next++), handle));
    statements.push_back(cmd("freeslice", global(pool_end)));
    return do_(statements);
}

Expr from_pool() {
    return cmd("readglobal", random_between(pool_start, pool_end));
}

Expr any_argument() {
    return cmd("readglobal", random_between(harmless_start, pool_end));
}

Expr call_with(int command, const Expr& first, const Expr& others = any_argument()) {
    constexpr int most_arguments = 6;
    Block arguments(most_arguments, others);
    arguments[0] = first;
    return cmd_by_id(command, arguments);
}

GameDef game_with_everything() {
    GameDef game = starter_game({"#0.b~", "a@,=~", ".!c^."});
    link_doors_both_ways(game, {.map = 0, .door = 0}, {.map = add_map(game, {"", ".0a"}), .door = 0});
    game.maps[1].header[gmap_word::edge_mode] = static_cast<int>(EdgeMode::wrap);
    set_preference(game, Preference::caterpillar_party);
    game.maps[0].npc_types[0] = {.movement = NPCMovement::wander, .speed = 4, .text_box = 1};
    game.maps[0].npc_types[1] = {.speed = 4, .vehicle_plus_one = 1};
    game.maps[0].npc_types[2] = {.movement = NPCMovement::chase, .speed = fast_speed};
    game.heroes[0].spell_lists[0].name = "Magic";
    game.heroes[0].spell_lists[0].spells[0] = {.attack_plus_one = 1, .level_plus_one = 1};
    game.enemies[0].regular_attacks[0] = 1;
    game.enemies[0].stats[Stat::speed] = 30;
    add(game.heroes, game.heroes[0]);
    add(game.items, {.name = "Herb", .value = 5, .battle_attack_plus_one = 1, .field_use = 1});
    add(game.attacks, game.attacks[0]);
    add(game.text_boxes, text_box_saying("${H0} ${S0} ${V3001}"));
    game.color_schemes[0].ui_colors[ui_color::box_border_sprite(0)] = 1;
    game.vehicles = default_vehicles();
    game.shops.push_back(
        {.shop = shop_offering("Shop", {ShopOption::buy, ShopOption::sell, ShopOption::inn}), .stuff = {{}}});
    MenuData menu{.allow_gameplay = true, .item_list = {{.caption = "One"}, {.caption = "Two"}}};
    SortMenuItems(menu);
    add(game.menus, menu);
    return game;
}

class Hostile : public testing::TestWithParam<int> {
protected:
    // Plays a script for a while, and starts the program again if that has left it ended or stuck.
    void survive(const Block& statements, int frames) {
        if (!game_) {
            game_.emplace(game_path_, PlayOptions{.seed = below(1000)});
            run_script(*game_, {cmd("addhero", 1), cmd("getitem", 1, 5)});
        }
        start_script(*game_, {fill_pool(), do_(statements), 0});
        for (int frame = 0; frame < frames && scripts_running() && !game_->exit_code(); ++frame)
            play_one_frame();
        if (game_->exit_code() || inside_interpreter || !scripts_get_their_turn())
            game_.reset();
    }

    bool playing() const { return game_.has_value(); }
    int below(int limit) { return static_cast<int>(chance_.next() % limit); }

private:
    void play_one_frame() {
        constexpr std::array keys = {Key::escape, Key::enter, Key::enter, Key::up,
                                     Key::down,   Key::left,  Key::right};

        const bool was_waiting = scripts_running() && top_instance().state == ScriptState::wait;
        keep_scripts_running();
        game_->press(keys[below(size_of(keys))]);
        // By now the condition has been tested once, and it may never come true.
        if (was_waiting && scripts_running() && top_instance().state == ScriptState::wait)
            top_instance().state = ScriptState::returning;
    }

    static void keep_scripts_running() {
        for (MenuData& menu : open_menus)
            menu.allow_gameplay = true;
    }

    bool scripts_get_their_turn() {
        abort_all_scripts();
        keep_scripts_running();
        return run_script(*game_, {0}, 0).finished;
    }

    RandomGenerator chance_{.state = std::uint64_t{1000} * testing::GTEST_FLAG(random_seed) + GetParam()};
    std::string game_path_ = write_game(game_with_everything(), "game.rpg");
    std::optional<Play> game_;
};

constexpr int shards = 8;

TEST_P(Hostile, ArgumentsCrashNoCommand) {
    constexpr int rounds = 4;
    constexpr int frames = 60;
    constexpr Variable round = local(0), index = local(1);

    for (int command = GetParam(); command < command_id_count; command += shards) {
        SCOPED_TRACE(command_names[command]);
        Block statements = {cmd_by_id(command)};
        for (const int extreme : {int32_min, int32_max})
            statements.push_back(cmd_by_id(command, Block(max_command_arguments, extreme)));
        statements.push_back(
            for_(round, 1, rounds,
                 {
                     for_(index, pool_start, pool_end, {call_with(command, cmd("readglobal", index))}),
                     cmd("wait", 1),
                 }));
        survive(statements, frames);
    }
}

// Writes nonsense into one in `odds` of the fields that scripts can reach by number.
Expr poison_fields(int odds) {
    constexpr Variable field = local(0);
    const Expr item = cmd("menuitembyslot", cmd("topmenu"), 1, 0);
    Block writes;
    for (const Expr& write : {
             cmd("writegeneral", field, from_pool()),
             cmd("writegmap", field, from_pool()),
             cmd("alternpc", random_between(0, 2), field, from_pool()),
             cmd("setherostat", random_between(0, 1), field, from_pool(), 0),
             cmd("setherostat", random_between(0, 1), field, from_pool(), 1),
             cmd("writeenemydata", 0, field, from_pool()),
             cmd("writemenuint", cmd("topmenu"), field, from_pool()),
             cmd("writemenuitemint", item, field, from_pool()),
         })
        writes.push_back(if_(random_between(1, odds) == 1, {write}));
    return for_(field, 0, gen_size, writes);
}

bool ends_the_game(int command) {
    return command == command_id("gameover") || command == command_id("resetgame");
}

// A few tries at a command, or only one if it takes time.
Expr try_command(int command) {
    constexpr Variable tries = local(0), start = local(1);
    return do_({
        set(start, cmd("milliseconds")),
        for_(tries, 1, 20,
             {call_with(command, any_argument()), if_(cmd("milliseconds") != start, {break_()})}),
    });
}

TEST_P(Hostile, StateCrashesNoPartOfTheGame) {
    constexpr int batches = 2;
    constexpr int commands_per_batch = 150;
    constexpr int frames = 100;
    const Block parts_of_the_game = {
        cmd("fightformation", 0),
        cmd("itemsmenu"),
        cmd("statusscreen", 0),
        cmd("equipmenu", 0),
        cmd("spellsmenu", 0),
        cmd("teammenu"),
        cmd("useshop", 0),
        cmd("showminimap"),
        cmd("usedoor", 0),
        cmd("usenpc", 0),
        cmd("usenpc", 1),
        cmd("savemenu"),
        for_(local(0), 1, 20, {cmd("wait", 1)}),
        do_({cmd("saveinslot", 1), cmd("loadfromslot", 1)}),
    };

    for (int batch = 0; batch < batches; ++batch) {
        Block statements = {poison_fields(2 + below(10))};
        for (int count = 1; count <= commands_per_batch; ++count) {
            if (const int command = below(command_id_count); !ends_the_game(command))
                statements.push_back(try_command(command));
            if (count % 30 == 0)
                statements.push_back(cmd("wait", 1));
        }
        survive(statements, frames);

        // A restart would wipe the state out, so each batch begins its round somewhere else.
        const int first = below(size_of(parts_of_the_game));
        for (int step = 0; step < size_of(parts_of_the_game) && playing(); ++step)
            survive({parts_of_the_game[(first + step) % size_of(parts_of_the_game)], cmd("wait", 1)}, frames);
    }
}

// Some harm takes several settings of one thing at once, such as a vast grid whose lines are shown.
TEST_P(Hostile, SlicesAndMenusAreStillDrawn) {
    constexpr int batches = 2;
    constexpr int commands_per_batch = 300;
    constexpr int frames = 40;
    const Expr small_or_extreme = cmd("readglobal", random_between(pool_start, pool_start + 5));
    const Expr any_handle = cmd("readglobal", random_between(pool_start + size_of(numbers), pool_end));

    for (int batch = 0; batch < batches; ++batch) {
        Block statements;
        for (int count = 1; count <= commands_per_batch; ++count) {
            const int command =
                command_id("openmenu") + below(command_id("setslicelookup") - command_id("openmenu"));
            if (!ends_the_game(command) && command != command_id("freeslice"))
                statements.push_back(
                    for_(local(0), 1, 20, {call_with(command, any_handle, small_or_extreme)}));
            if (count % 20 == 0)
                statements.push_back(cmd("wait", 1));
        }
        survive(statements, frames);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Hostile, testing::Range(0, shards));

} // namespace
