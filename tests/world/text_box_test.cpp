/*
 * Plays small built games to check a text box's whole life: its size, the links that choose which
 * box opens, what it shows, and what it does on closing. Most tests put boxes into a starter game,
 * write it out, start it as a Play, and open a box either by talking to the NPC or with
 * start_textbox. They then read the shared game state, such as tags, gold, party slots and the
 * slices under TextBoxLayerSlice. Conditions are tag numbers, so a test steers a box by setting
 * tags before the moment at which the box looks at them.
 */
#include "game_builder/game_writer.h"
#include "game_builder/script_writer.h"
#include "game_builder/starter_game.h"
#include "game_builder/text_maps.h"
#include "graphics/slices/game_slices.h"
#include "graphics/slices/slice_names.h"
#include "script/instances.h"
#include "support/play.h"
#include "support/scratch.h"
#include "world/current_map.h"
#include "world/current_song.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/map_entry.h"
#include "world/menu_stack.h"
#include "world/npc_movement.h"
#include "world/party.h"
#include "world/tags.h"
#include "world/text_box.h"
#include "world/text_box_effects.h"
#include "world/text_box_slices.h"
#include "world/vehicles.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// As a tag condition, -1 holds whatever tags are set.
constexpr int always = -1;
constexpr int backdrop_color = 180;

// The boxes are numbered from 1, and the NPC below the leader opens the first.
GameDef with_boxes(const std::vector<TextBox>& boxes) {
    GameDef game = starter_game({"@..0", "a"});
    // The starter game brings one box of its own, number 0, so text_boxes[2] is the second box of
    // a test's list.
    game.text_boxes.insert(game.text_boxes.end(), boxes.begin(), boxes.end());
    game.maps[0].npc_types[0].text_box = 1;
    return game;
}

std::string written(const GameDef& game) {
    return write_game(game, "talk.rpg");
}

// The first two slots and the last one are enough to tell the active party from the reserve in
// these tests. Each holds a hero's number plus one, or 0 when empty.
std::vector<int> first_slots() {
    return {party_slots[0], party_slots[1], party_slots[last_party_slot]};
}

} // namespace

TEST(TextBoxHeight, FitsTheLastLineUnlessItIsGiven) {
    // A last line of blanks does not count, so "a\n  " is as low as one line, while blank lines
    // above text do count: three lines make 40 and eight make 90. A box without text gets 88.
    const std::pair<std::string_view, int> cases[] = {
        {"", 88}, {"a\n  ", 16}, {"\na", 32}, {"\n\na", 40}, {"\n\n\n\n\n\n\na", 90}};
    for (const auto& [text, height] : cases)
        EXPECT_EQ(textbox_height(text_box_saying(text)), height);
    // A given shrink overrides the fit: the single line alone would make 16.
    EXPECT_EQ(textbox_height({.lines = {"a"}, .shrink = 2}), 80);
}

TEST(TextBoxes, AOneTimeNpcGivesItsItemSpeaksAndStaysAway) {
    // Bye stands on the eighth line, so the test can catch the tick at which the earlier lines are
    // there and the last is not.
    GameDef definition = with_boxes({text_box_saying("Hi ${H0}!\n\n\n\n\n\n\nBye")});
    definition.maps[0].npc_types[0].item_plus_one = 1;
    definition.maps[0].npc_types[0].one_time_number = 3;
    definition.maps[0].npc_types[0].facing = NPCFacing::face_leader_and_turn_back;
    Play game(written(definition));

    game.press(Key::space);
    EXPECT_EQ(count_inventory_item(1), 1);
    // One-time number 3 is kept as tag 1003. It is set as soon as the NPC is used, before the box
    // has shown any text.
    EXPECT_TRUE(tag_is_set(1003));
    EXPECT_EQ(npc_instances[0].dir, Direction::up);
    EXPECT_FALSE(game.shows("Hi"));

    // Space pressed while the lines are still appearing does not close the box.
    game.press(Key::space, 5);
    EXPECT_FALSE(textbox_waiting);
    game.tick();
    EXPECT_TRUE(textbox_waiting);
    EXPECT_TRUE(game.shows("Hi Ann!")) << game.text();
    EXPECT_FALSE(game.shows("Bye"));
    game.tick();
    EXPECT_TRUE(game.shows("Bye"));
    EXPECT_EQ(npc_instances[0].id, 1);

    game.press(Key::space);
    EXPECT_FALSE(game.shows("Hi"));
    EXPECT_EQ(npc_instances[0].id, -1);
    EXPECT_EQ(npc_instances[0].dir, Direction::up) << "gone before it could turn back";
    // Entering the map sets up its NPCs anew, and tag 1003 must keep this one away. Its id 1 with
    // the sign turned marks it as absent.
    enter_map();
    EXPECT_EQ(npc_instances[0].id, -1);
}

TEST(TextBoxes, TheChosenAnswerSetsItsTagAndSteersTheNextBox) {
    // The answer No sets tag 6 before the next link is followed, so box 2 diverts to box 3. There
    // tag 6 holds as the condition, which sets tag 7 and clears tag 6 itself.
    GameDef definition =
        with_boxes({{.next = {always, 2}, .has_choice = true, .choices = {{{"Yes", 5}, {"No", 6}}}},
                    {.lines = {"Good"}, .instead = {6, 3}},
                    {.lines = {"Pity"}, .set_tags_condition = 6, .set_tags = {7, -6}}});
    definition.maps[0].npc_types[0].facing = NPCFacing::face_leader_and_turn_back;
    Play game(written(definition));
    game.press(Key::space);
    ASSERT_TRUE(game.wait_until(textbox_awaits_choice));
    game.press(Key::down);
    game.tick();
    EXPECT_EQ(game.find("Yes").value().color, ui_colors[ui_color::menu_item]);
    const int blink = game.find("No").value().color;
    game.tick();
    EXPECT_NE(game.find("No").value().color, blink);

    game.press(Key::space);
    EXPECT_EQ(textbox_state.box, 3);
    EXPECT_TRUE(tag_is_set(7) && !tag_is_set(6) && !tag_is_set(5));
    // The NPC keeps facing the leader from box to box and turns back only when the last one
    // closes.
    EXPECT_EQ(npc_instances[0].dir, Direction::up);
    game.advance_text_box();
    EXPECT_EQ(textbox_state.box, no_text_box);
    EXPECT_EQ(npc_instances[0].dir, Direction::down);
}

TEST(TextBoxes, InsteadLinksNeverHang) {
    // Boxes 2 and 3 lead to each other, box 4 leads to itself, and box 5 leads to box 0.
    Play game(written(with_boxes({{.instead = {always, 2}},
                                  {.instead = {always, 3}},
                                  {.instead = {always, 2}},
                                  {.instead = {always, 4}},
                                  {.instead = {always, 0}}})));
    start_textbox(4);
    EXPECT_EQ(textbox_state.box, 4);
    start_textbox(5);
    EXPECT_EQ(textbox_state.box, 0);
    // A link to itself or to box 0 is no error. This must be read before the circle below writes
    // its message.
    EXPECT_THAT(logged(), Not(HasSubstr("start_textbox")));

    // The path is 1, 2, 3 and 2 again, where the repeat ends the search: box 2 opens, with a
    // message and only one set of slices.
    start_textbox(1);
    EXPECT_EQ(textbox_state.box, 2);
    EXPECT_THAT(logged(), HasSubstr("start_textbox"));
    EXPECT_EQ(TextBoxLayerSlice->NumChildren, 1);
}

TEST(TextBoxes, CloseWhenTheNextOneDivertsToAScript) {
    GameDef definition = with_boxes({{.next = {always, 2}}, {.money = {always, 50}}});
    // A negative link names a script instead of a box. Box 2 therefore never opens, and its 50
    // gold must not be paid, even by a second finish_textbox.
    definition.text_boxes[2].instead = {always, -script_writer::add_script(definition, {})};
    Play game(written(definition));
    start_textbox(1);
    finish_textbox();
    EXPECT_EQ(current_script, 0);
    EXPECT_FALSE(textbox_showing);
    EXPECT_EQ(TextBoxLayerSlice->NumChildren, 0);
    finish_textbox();
    EXPECT_EQ(gold, 0);
}

TEST(TextBoxes, PayGiveHealAndUseADoorOnClosing) {
    GameDef definition =
        with_boxes({{.money = {always, 500}, .item = {always, 1}, .shop = {always, 0}, .next = {always, 2}},
                    {.money = {9, -32000}, .item = {always, -1}, .door = {always, 0}}});
    add_map(definition, {"", "..0"});
    link_doors_both_ways(definition, {0, 0}, {1, 0});
    Play game(written(definition));
    gold = max_gold - 1;
    hero_states[0].cur[Stat::hp] = 1;

    game.press(Key::space);
    EXPECT_EQ(gold, max_gold - 1);
    game.advance_text_box();
    EXPECT_EQ(gold, max_gold);
    EXPECT_EQ(count_inventory_item(1), 1);
    EXPECT_EQ(hero_states[0].cur[Stat::hp], 100);

    gold = 5;
    // Box 2 is already open, so its payment depends on the tag being read at closing. Taking 32000
    // from 5 stops at 0.
    set_tag(9, true);
    game.advance_text_box();
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(count_inventory_item(1), 0);
    EXPECT_EQ(current_map, 1);
    // The door of the second map is the third tile of its second row.
    EXPECT_EQ(leader_tile(), (MapPoint{2, 1}));
}

TEST(TextBoxes, ADoorThatEndsARideLeavesTheDismountBoxOpen) {
    GameDef definition = with_boxes({{.door = {always, 0}}, text_box_saying("Ashore")});
    add_map(definition, {"0"});
    link_doors_both_ways(definition, {0, 0}, {1, 0});
    Play game(written(definition));
    // Action 2 opens box 2 when the ride ends, which happens while box 1 is closing. That closing
    // must not take the new box with it.
    vehicle_state = {.active = true, .vehicle = {.dismount_action = 2}, .old_speed = 4};
    start_textbox(1);
    game.advance_text_box();
    EXPECT_TRUE(game.wait_for_text("Ashore", 10));
}

TEST(TextBoxes, BringTheirBackdropMusicAndMenu) {
    GameDef definition = with_boxes(
        {{.backdrop_plus_one = 1, .music_plus_one = 3, .restore_music = true}, {.menu = {always, 0}}});
    Play game(written(definition));
    // Map music is stored plus one, so 2 restores song 1 and 0 restores silence. With
    // keep_playing, the song from before the box, 7, comes back.
    const std::pair<int, int> songs_by_map_music[] = {{2, 1}, {map_music::keep_playing, 7}, {0, no_song}};
    for (const auto& [music, restored] : songs_by_map_music) {
        gmap[gmap_word::music] = music;
        play_song_if_new(7);
        game.press(Key::space);
        EXPECT_EQ(current_song, 2);
        EXPECT_EQ(game.picture().at(160, 150), backdrop_color);
        game.advance_text_box();
        EXPECT_EQ(current_song, restored);
        EXPECT_NE(game.picture().at(160, 150), backdrop_color);
    }
    start_textbox(2);
    EXPECT_EQ(top_menu(), 0);
    // Box 2 has no backdrop of its own, so this one, set while it is open, has to outlast it.
    gen[gen_word::text_box_backdrop] = 1;
    finish_textbox();
    EXPECT_EQ(gen[gen_word::text_box_backdrop], 1) << "only a box's own backdrop goes with it";
}

TEST(TextBoxes, MoveHeroesButNeverEmptyTheParty) {
    GameDef definition = with_boxes({{}});
    definition.heroes.push_back(definition.heroes[0]);
    Play game(written(definition));

    // The only active hero can neither leave nor go to the reserve, and hero 3 does not exist, so
    // all three calls change nothing.
    textbox_hero_actions({.hero_add = -1});
    textbox_hero_actions({.hero_add = 3});
    textbox_hero_actions({.hero_swap = -1});
    EXPECT_THAT(first_slots(), ElementsAre(1, 0, 0));

    // One call first adds hero 2, then moves it to the reserve and locks it there.
    textbox_hero_actions({.hero_add = 2, .hero_swap = -2, .hero_lock = -2});
    EXPECT_THAT(first_slots(), ElementsAre(1, 0, 2));
    EXPECT_TRUE(hero_lock_bits[last_party_slot]);
    textbox_hero_actions({.hero_swap = 2, .hero_lock = 2});
    EXPECT_THAT(first_slots(), ElementsAre(1, 2, 0));
    EXPECT_TRUE(hero_lock_bits.none());

    textbox_hero_actions({.hero_swap = -2});
    // Hero 1 may leave now that hero 2 waits in the reserve, who then moves up to lead.
    textbox_hero_actions({.hero_add = -1});
    EXPECT_THAT(first_slots(), ElementsAre(2, 0, 0));
}

TEST(TextBoxes, ShowThePortraitOfAHeroWhoIsThere) {
    GameDef definition = with_boxes({{}});
    definition.heroes[0].portrait = {.picture = 4};
    Play game(written(definition));
    // With the only hero in slot 2, rank and slot differ: rank 0 and slot 2 both find the hero,
    // slot 0 is empty, and 41 and -1 lie outside the party.
    swap_party_slots(0, 2);

    using enum PortraitType;
    const std::tuple<PortraitType, int, int> cases[] = {
        {none, 3, no_picture},          {fixed, 3, 3},
        {hero_by_rank, 0, 4},           {hero_by_rank, 1, no_picture},
        {hero_by_slot, 2, 4},           {hero_by_slot, 0, no_picture},
        {hero_by_slot, 41, no_picture}, {hero_by_slot, -1, no_picture}};
    for (const auto& [type, value, picture] : cases) {
        TextBoxState state{.record = {.portrait_type = type, .portrait = {.picture = value}}};
        load_textbox_portrait(state.record, state);
        build_textbox_slices(state);
        const auto* sprite = slice_data<SliceSpriteData>(LookupSlice(slice_lookup::textbox_portrait));
        EXPECT_EQ(sprite ? sprite->record : no_picture, picture);
        // Without this, the next case's lookup could find this portrait.
        delete_textbox_slices(state);
    }
}

TEST(TextBoxes, SurviveAScriptFreeingTheirSlices) {
    Play game(written(with_boxes({{.has_choice = true}})));
    game.press(Key::space);
    // The box's state outlives its slices here, so advancing and closing must cope with slices
    // that are already gone.
    DeleteSliceChildren(TextBoxLayerSlice);
    EXPECT_TRUE(game.advance_text_box());
    EXPECT_FALSE(textbox_showing);
}
