// The sample game quick-saved in the middle of its scenes, where the player has no control, and loaded again.
// The key saves only while no text box is shown, and the key press that closes a box is spent on closing it,
// so a scene is saved while it waits: for a walker, for Vesper's flight, for a battle or for a picture.
#include "gamedata/general_data.h"
#include "gamedata/stats.h"
#include "menus/saves/save_slots.h"
#include "play/reference_pictures.h"
#include "play/sample_player.h"
#include "sample_game/catalog.h"
#include "script/world_actions.h"
#include "world/current_map.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/main_loop.h"
#include "world/party.h"
#include "world/random_battles.h"
#include "world/tags.h"
#include "world/text_box.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace sample;

constexpr int wren_slot = 0;

// Below Vesper, on a path where nothing attacks.
constexpr MapPoint before_vesper{19, 5};

class Player : public SamplePlayer {
public:
    using SamplePlayer::SamplePlayer;

    void save() {
        ASSERT_FALSE(textbox_showing);
        game.press(Key::f2);
        ASSERT_TRUE(save_slot_used(quick_save_slot));
    }

    void load() {
        ASSERT_FALSE(textbox_showing);
        game.press(Key::f3);
    }

    bool walks(Key arrow) {
        const MapPoint start = leader_tile();
        game.walk(arrow);
        return leader_tile() != start;
    }

    // Strikes, and reads what was won, until the map returns.
    void win_the_battle() {
        constexpr int longest_battle = 600;
        last_battle_result = 0;
        for (int frame = 0; frame < longest_battle && last_battle_result == 0; ++frame)
            game.press(Key::enter);
        ASSERT_EQ(last_battle_result, 1);
    }
};

// The way to Vesper takes the whole game, so Wren goes to her at once, strong enough to win in one blow.
void meet_vesper(Player& wren) {
    constexpr int unbeatable = 999;
    for (const Stat stat : {Stat::hp, Stat::attack, Stat::aim, Stat::speed}) {
        hero_states[wren_slot].max[stat] = unbeatable;
        hero_states[wren_slot].cur[stat] = unbeatable;
    }
    current_map = place::cave;
    hero_x[leader] = pixel_of(before_vesper).x;
    hero_y[leader] = pixel_of(before_vesper).y;
    pending_world_actions.map_changed = true;
    wren.game.tick();
    ASSERT_TRUE(wren.game.wait_until([] { return fade_in_pending == 0 && leader_is_still(); }));
    wren.game.press(Key::up);
    wren.game.press(Key::enter);
    wren.read_until("Have at you, madam!");
    wren.game.press(Key::enter);
}

// Each moment plays on from the start of its scene, and saves.
struct Moment {
    const char* name;
    void (*save)(Player&);
    int map = place::village; // of the save
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

std::string name_of(const testing::TestParamInfo<Moment>& info) {
    return info.param.name;
}

void while_wren_walks_up(Player& wren) {
    wren.save();
}

void while_vesper_flies_in(Player& wren) {
    wren.read_until("flapping");
    wren.game.press(Key::enter);
    wren.game.tick(10);
    wren.save();
}

void while_vesper_flies_off(Player& wren) {
    wren.read_until("Only borrowing it.");
    wren.game.press(Key::enter);
    wren.game.tick(20);
    wren.save();
}

// A save names the load-game script of the game that wrote it, and one from before it had any names none.
void with_no_load_game_script(Player& wren) {
    gen[gen_word::load_game_script] = 0;
    while_vesper_flies_in(wren);
}

void after_the_battle(Player& wren) {
    wren.win_the_battle();
    wren.save();
}

void back_in_the_village(Player& wren) {
    wren.win_the_battle();
    wren.read_until("I propose that the ballad");
    wren.game.press(Key::enter);
    ASSERT_TRUE(wren.game.wait_until([] { return current_map == place::village; }));
    wren.game.tick(4);
    wren.save();
}

void under_the_last_picture(Player& wren) {
    wren.win_the_battle();
    wren.read_until("a lamplighter.");
    wren.game.press(Key::enter);
    ASSERT_TRUE(wren.game.wait_until([] { return gen[gen_word::script_backdrop] != 0; }));
    wren.game.tick(10);
    wren.save();
}

class SavedInTheOpening : public testing::TestWithParam<Moment> {};

TEST_P(SavedInTheOpening, LoadsIntoTheOpeningPlayedAgain) {
    Player wren(sample_game_file());
    wren.game.press(Key::enter);
    GetParam().save(wren);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(suspended(Suspend::player)) << "saved outside the scene";

    // Play on, and load the save later.
    wren.read_to_the_end();
    wren.load();
    wren.read_until("Wick trimmed, brass polished");
    EXPECT_FALSE(tag_is_set(tag::flame_gone));
    wren.read_to_the_end();

    EXPECT_TRUE(tag_is_set(tag::flame_gone));
    EXPECT_TRUE(tag_is_set(tag::wren_is_eager));
    EXPECT_EQ(gold, 90);
    EXPECT_EQ(carried(item::button), 1);
    EXPECT_TRUE(wren.walks(Key::right));
    EXPECT_TRUE(wren.walks(Key::down));
}

INSTANTIATE_TEST_SUITE_P(TheBorrowedFlame, SavedInTheOpening,
                         testing::Values(Moment{"WhileWrenWalksUp", while_wren_walks_up},
                                         Moment{"WhileVesperFliesIn", while_vesper_flies_in},
                                         Moment{"WhileVesperFliesOff", while_vesper_flies_off},
                                         Moment{"WithNoLoadGameScript", with_no_load_game_script}),
                         name_of);

class SavedInTheLastScene : public testing::TestWithParam<Moment> {};

// Each save is loaded at the last picture, and the tale is told again from there to its end.
TEST_P(SavedInTheLastScene, LoadsIntoASceneThatPlaysOn) {
    Player wren(sample_game_file());
    wren.game.press(Key::enter);
    wren.read_to_the_end();
    meet_vesper(wren);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GetParam().save(wren);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(suspended(Suspend::player)) << "saved outside the scene";

    // Play on to the last picture, which waits for a key, and load the save there.
    wren.read_until("And in spring, five small moths");
    wren.game.press(Key::enter);
    wren.game.tick(2);
    wren.load();
    wren.game.tick(2);
    ASSERT_EQ(current_map, GetParam().map);

    if (current_map == place::cave)
        wren.read_until("Enough! Take it, then.");
    wren.read_until("There. And every boat home");
    EXPECT_EQ(gen[gen_word::script_backdrop], 0) << "the ending's picture hides the homecoming";

    wren.read_until("And in spring, five small moths");
    wren.game.press(Key::enter);
    wren.game.tick(5);
    wren.game.press(Key::enter);
    wren.game.tick(20);
    EXPECT_TRUE(looks_as_before(wren.game, "title"));
}

INSTANTIATE_TEST_SUITE_P(TheBorrowedFlame, SavedInTheLastScene,
                         testing::Values(Moment{"AfterTheBattle", after_the_battle, place::cave},
                                         Moment{"BackInTheVillage", back_in_the_village},
                                         Moment{"UnderTheLastPicture", under_the_last_picture}),
                         name_of);

} // namespace
