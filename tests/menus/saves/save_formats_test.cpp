/*
 * Saves game state, reads the written document node by node or changes it, then loads it and
 * compares the game's globals and log. The helpers and tests work on shared global state such as
 * gold, inventory and gen, so values are reset, cleared or overwritten before a load whose result
 * has to come from the file. The tests create a Play from a GameDef before they save or load. Most
 * document tests run savegame, edit the slot through SlotDocument and write it back before
 * loading. The last two tests build old-format slots word by word instead, and check how those
 * words become the same globals.
 */
#include "foundation/little_endian.h"
#include "menus/saves/save_preview.h"
#include "menus/saves/saving.h"
#include "script/instances.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/npc_movement.h"
#include "world/random_battles.h"
#include "world/shop_stock.h"
#include "world/tags.h"
#include "world/vehicles.h"

#include <fmt/core.h>

using namespace Reload;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// "name=value(children)"
std::string outline(Node* node) {
    // Recursive, depth first: a null node shows its bare name, and the children follow in stored
    // order, parted by single spaces. A node named gold holding 7 gives "gold=7", so one string
    // comparison covers names, values, order and the absence of extra nodes.
    std::string text = NodeName(node);
    if (NodeType(node) != ValueType::null)
        text += '=' + GetString(node);
    std::string children;
    for (Node* child : Children(node))
        children += (children.empty() ? "" : " ") + outline(child);
    return children.empty() ? text : text + '(' + children + ')';
}

// The vehicle state refers to map 1, so the map is set along with it. Callers that need another
// vehicle flag set it after this call, because the whole struct is replaced here.
void ride_the_boat() {
    current_map = 1;
    vehicle_state = {.active = true, .id = 0, .npc = 0, .old_speed = 2};
}

// Reads the slot into a cleared game, without entering the map.
void read_slot(int slot) {
    // The reset comes first so that anything found afterwards was put there by the load and is not
    // left over from the save.
    reset_game_state();
    const std::optional<SavedGame> saved = read_saved_game(slot);
    // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller's next
    // lines still run.
    ASSERT_TRUE(saved) << logged();
    loadgame(*saved);
}

// Overwrites the encoded integer in place. The content keeps its length, so other offsets into it
// stay valid.
void replace_int32(std::string& content, std::size_t offset, int value) {
    std::string field;
    append_int32(field, value);
    content.replace(offset, field.size(), field);
}

// The same document, with bytes that belong to no node between the root's last child and the root's end.
void pad_root(int slot) {
    constexpr std::size_t table_offset_at = 9;
    constexpr std::size_t root_size_at = 13;
    constexpr int padding = 24;
    std::string content = file_content(save_slot_file(slot));
    const int table_offset = int32_at(content, table_offset_at);
    // The padding goes in exactly where the table starts, behind both header fields, so positions
    // 9 and 13 still hold those fields afterwards.
    content.insert(table_offset, padding, '\xEE');
    // Both numbers have to grow by the same 24 bytes: the table now starts later, and the root has
    // to cover the padding to end where the table begins.
    replace_int32(content, table_offset_at, table_offset + padding);
    replace_int32(content, root_size_at, int32_at(content, root_size_at) + padding);
    put_file(save_slot_file(slot), content);
}

} // namespace

TEST(SaveDocument, HasEveryNodeByItsNameAndInItsOrder) {
    GameDef def = game_for_saving();
    // Saved hero positions leave out the map's offset, counted in tiles of 20. With offsets 2 and
    // -1, x 100 is stored as 100 - 40 = 60 and y 60 as 60 + 20 = 80.
    def.maps[1].header[gmap_word::x_offset] = 2;
    def.maps[1].header[gmap_word::y_offset] = -1;
    const Play game(def);
    clear_game_state();
    ride_the_boat();
    vehicle_state.rising = vehicle_state.ahead = true;
    // Each word holds its own index, so a number in the expected text names the word it came from:
    // days=51 is gen[51], and level_cap=87 is gen[87]. The inventory size becomes 85 in the same
    // way.
    for (int word = 42; word <= 87; ++word)
        gen[word] = word;
    // Replaces the value from the loop with ten set bits, one for each of the ten names expected
    // under suspend.
    gen[gen_word::suspend_bits] = 0x3FF;
    hero_x.fill(100);
    hero_y.fill(60);
    // Element 15 is saved as caterpillar hero 3, which is why that hero alone has x 120 - 40 = 80.
    hero_x[15] = 120;
    hero_dir.fill(Direction::left);
    std::tie(camera_x, camera_y, gold, random_battle_countdown) = std::tuple(-5, 6, 1234, 77);
    global_vars[4095] = -9;
    // Tags on both sides of the limits. Tag 999 is the last in the tags node, as bit 7 of byte
    // 124. Tag 1000 is bit 0 of the first onetime byte, and 2031 is onetime bit 1031, in byte 128.
    // Tag 2032 would be bit 1032, beyond the count, so it leaves no trace.
    for (const int tag : {2, 15, 999, 1000, 2031, 2032})
        set_tag(tag, true);
    // Party slots hold the hero id plus one, with 0 for an empty slot, so 3 is saved as id=2.
    party_slots[40] = 3;
    hero_names[40] = "Zed";
    hero_lock_bits[40] = true;
    // Stat 1 is zero in both current and maximum and so is left out, while stat 2 stays because
    // its maximum is 7.
    hero_states[40] = {{{5}}, {{6, 0, 7}}, 8, 9, {1, 2}, {3, 4}, 10, {5, 6}, true};
    hero_exp[40] = {11, 12};
    // Positive entries are an attack id plus one, so 4 becomes attack=3. -10 is the items menu,
    // and -1 to -4 are spell lists 0 to 3. -7 is none of these and is saved as a bare menu node,
    // as 0 is.
    battle_menus[40] = {4, -10, -1, -4, -7, 0};
    spell_lists[40][2][23] = 6;
    level_mp[40][7] = -2;
    equipment[40][4] = 9;
    inventory[86] = {.used = true, .item = 4, .count = 3};
    // Slots are saved in whole rows of three, so size 85 reaches slot 86 and stops before 87.
    inventory[87] = inventory[599] = inventory[86]; // beyond the inventory's size of 85
    // Unlimited stock in slot 0 is left out, while a stock of 0 is written. The 6 lies beyond the
    // three things that shop 1 sells and is dropped.
    shop_stock(1) = {unlimited_stock, 0, 5, 6};
    ASSERT_TRUE(savegame(3));

    EXPECT_THAT(file_content("game.saves/3.rsav"), testing::StartsWith("RELD\x01"));
    const SlotDocument saved(3);
    std::string sections = NodeName(saved.root());
    for (Node* section : Children(saved.root()))
        sections += ' ' + NodeName(section);
    EXPECT_EQ(sections, "rsav ver game_client state script maps tags onetime party inventory shops vehicle");
    // All 41 party slots are written, including the empty ones, which lack an id.
    EXPECT_EQ(NumChildren(saved["/party"]), 41);

    // Paths are looked up in the document and compared as outlines. A path without a node gives an
    // empty text, which is how the missing id of empty slot 0 is checked.
    const std::pair<std::string, std::string> expected[] = {
        {"/ver", "ver=1"},
        {"/game_client", "game_client=VELDTARN(branch_name=wip revision=4164)"},
        {"/state",
         "state(current_map=1 caterpillar(hero=0(x=60 y=80 d=3) hero=1(x=60 y=80 d=3) hero=2(x=60 y=80 d=3) "
         "hero=3(x=80 y=80 d=3)) random_battle_countdown=77 camera(x=-5 y=6 mode=45 arg1=46 arg2=47 arg3=48 "
         "arg4=49) gold=1234 playtime(days=51 hours=52 minutes=53 seconds=54) textbox(backdrop=58) "
         "status_char(poison=61 stun=62 mute=64) damage_cap=63 level_cap=87 stats(stat=0(cap=65) "
         "stat=1(cap=66) stat=2(cap=67) stat=3(cap=68) stat=4(cap=69) stat=5(cap=70) stat=6(cap=71) "
         "stat=7(cap=72) stat=8(cap=73) stat=9(cap=74) stat=10(cap=75) stat=11(cap=76)))"},
        {"/script", "script(globals(global=4095(int=-9)) gameover_script(id=42) loadgame_script(id=57) "
                    "suspend(npcs player obstruction herowalls npcwalls caterpillar randomenemies boxadvance "
                    "overlay ambientmusic) backdrop=50)"},
        {"/maps", "maps(map=1(npcs))"},
        {"/tags", "tags(count=1000 data=" + bytes({4, 0x80}) + std::string(122, 0) + bytes({0x80, 0}) + ")"},
        {"/onetime", "onetime(count=1032 data=\x01" + std::string(127, 0) + bytes({0x80, 0}) + ")"},
        {"/party/slot[40]",
         "slot=40(id=2 name=Zed locked stats(stat=0(cur=5 max=6) stat=2(cur=0 max=7)) lev=8 lev_gain=9 "
         "exp=11 "
         "exp_next=12 def_wep=10 wep(pic=1 pal=2) in_battle(pic=3 pal=4) walkabout(pic=5 pal=6) "
         "battle_menus(menu=0(attack=3) menu=1(items) menu=2(spells=0) menu=3(spells=3) menu=4 menu=5) "
         "spell_lists(list=0(spells=0) list=1(spells=1) list=2(spells=2(spell=23(attack=5))) "
         "list=3(spells=3)) level_mp(lev=7(val=-2)) equipment(equip=4(item=8)) elements rename_on_status)"},
        {"/party/slot[0]/id", ""},
        {"/inventory", "inventory(size=85 slots(slot=86(item=4 num=3)))"},
        {"/shops/shop[1]", "shop=1(slots(slot=1(stock=0) slot=2(stock=5)))"},
        {"/vehicle", "vehicle(id=0 state(active=-1 npc=0 old_speed=2 rising ahead))"},
    };
    for (const auto& [path, text] : expected)
        EXPECT_EQ(outline(saved[path]), text);
    EXPECT_EQ(battle_menus[40][4], -7) << "saving changes nothing";
}

TEST(SaveDocument, BringsAFullGameBackInALaterRun) {
    // Declared outside the block because it must outlive the first Play.
    Inventory saved_inventory;
    {
        const Play game(game_for_saving());
        fill_game_state();
        ride_the_boat();
        vehicle_state.ahead = true;
        set_suspended(Suspend::overlay, true);
        // A size of 5 rounds up to two rows of three, hence the six slots compared below.
        gen[gen_word::inventory_size] = 5;
        gen[gen_word::level_cap] = 50;
        for (const int tag : {999, 2031, 2032})
            set_tag(tag, true);
        saved_inventory = inventory;
        ASSERT_TRUE(savegame(0));
        // Cleared only after saving, so finding tag 2032 set after the load would mean that the
        // document had kept it.
        set_tag(2032, false);
    }
    const Play game(game_for_saving());
    read_slot(0);
    EXPECT_THAT(logged(), Not(HasSubstr("Save slot")));
    EXPECT_TRUE(tag_is_set(999) && tag_is_set(2031) && !tag_is_set(2032));
    // 4096 * 1,000,003 is 4,096,012,288, which wraps to -198,955,008 in 32 bits, so a large
    // negative value must survive too.
    EXPECT_EQ(global_vars[4095], wrapping_mul(4096, 1'000'003));
    EXPECT_TRUE(hero_lock_bits[40]);
    EXPECT_EQ(hero_names[40], "H\xE9ro 40");
    EXPECT_EQ(shop_stock(0)[1], stock_not_filled) << "an unlimited counter is not saved";
    constexpr int inventory_size = 6;
    EXPECT_TRUE(std::equal(inventory.begin(), inventory.begin() + inventory_size, saved_inventory.begin()));
    EXPECT_TRUE(std::ranges::none_of(std::span(inventory).subspan(inventory_size), &InventorySlot::used));
    EXPECT_EQ(vehicle_state.vehicle.name, "Boat");
    EXPECT_EQ(vehicle_state.dismount_point, (MapPoint{20, 20}));

    // The unlimited counter is not in the document, so it has to be put back by hand. After that,
    // the equal bytes of both files show that nothing else the document stores was lost or
    // altered.
    shop_stock(0)[1] = unlimited_stock;
    ASSERT_TRUE(savegame(1));
    EXPECT_TRUE(file_content(save_slot_file(0)) == file_content(save_slot_file(1)));
}

TEST(SaveDocument, FollowsTheAuthorsChangesToTheGame) {
    GameDef def = game_for_saving();
    {
        const Play game(def);
        gen[gen_word::death_script] = 5;
        ASSERT_TRUE(savegame(0));
    }
    // The saved game holds script 5, and the changed game now says 9. Without the rule the load
    // brings back 5; with it the game's own 9 stays.
    def.gen[gen_word::death_script] = 9;
    def.maps[0].header[gmap_word::x_offset] = 3;
    def.shops[0].stuff.emplace_back();
    for (const bool keep_scripts : {false, true}) {
        set_rule(def, Rule::saves_keep_game_scripts, keep_scripts);
        const Play game(def);
        read_slot(0);
        EXPECT_EQ(gen[gen_word::death_script], keep_scripts ? 9 : 5);
        // The stored x of 20 gains the map's new offset, 3 * 20 = 60, and so the leader stays on
        // the same spot of a map that has grown.
        EXPECT_EQ(leader_position(), (MapPoint{80, 20}));
        // The added thing has no saved counter, so its stock is left to be filled later.
        EXPECT_EQ(shop_stock(0)[3], stock_not_filled);
    }
}

TEST(SaveDocument, TakesWhatOtherWritersMayLeaveOutOrAdd) {
    const Play game(game_for_saving());
    set_tag(20, true);
    ASSERT_TRUE(savegame(0));
    const SlotDocument saved(0);
    saved.remove("/state/level_cap");
    saved.remove("/shops/shop[0]/slots/slot[0]/stock");
    saved.remove("/inventory");
    // A count of 20 covers tags 0 to 19, so tag 20 is ignored although its bit is still in the
    // data.
    saved.set("/tags/count", 20);
    // Only the low 32 bits are kept, which leaves 7.
    saved.set("/state/random_battle_countdown", (1LL << 32) + 7);
    SetContentString(saved["/state/gold"], "321");
    SetChildNodeStr(saved["/script/gameover_script"], "name", "ending");
    saved.remove("/script/loadgame_script/id");
    AppendChildNode(saved["/party"], "stranger");
    // Npc 6 has a position but no id, so the whole instance stays at its defaults.
    Node* npcs = AppendChildNode(AppendChildNodeInt(saved["/maps"], "map", 0), "npcs");
    AppendChildNodeInt(AppendChildNodeInt(npcs, "npc", 6), "x", 40);
    Node* npc = AppendChildNodeInt(npcs, "npc", 7);
    // hidden and suspend_use count by being present, even with the value 0. A hidden npc is held
    // with the negative of its id plus one, so id 2 becomes -3.
    for (const auto& [name, value] : {std::pair{"id", 2}, {"hidden", 0}, {"x", 60}, {"suspend_use", 0}})
        AppendChildNodeInt(npc, name, value);
    AppendChildNodeInt(AppendChildNodeInt(npc, "extra", 2), "int", 88);
    // An npc has extras 0 to 2, so index 3 is reported while extra 2 still loads.
    AppendChildNodeInt(npc, "extra", 3);
    saved.write();

    read_slot(0);
    EXPECT_EQ(gen[gen_word::level_cap], 99);
    EXPECT_EQ(shop_stock(0)[0], unlimited_stock);
    EXPECT_FALSE(tag_is_set(20));
    EXPECT_EQ(random_battle_countdown, 7);
    EXPECT_EQ(gold, 321);
    EXPECT_EQ(npc_instances[6], NPCInst{});
    EXPECT_EQ(npc_instances[7], (NPCInst{.x = 60, .id = -3, .extra = {0, 0, 88}, .suspend_use = true}));
    for (const char* report : {"Save slot 0: expected slot but found stranger", "bad npc extra 3",
                               "lookup a script id by string", "neither 'id' nor 'name'"})
        EXPECT_THAT(logged(), HasSubstr(report));
}

TEST(SaveDocument, ReportsImpossibleNumbersAndPlaysOn) {
    // Declared before the cases because the vehicle npc case captures it by reference and runs it.
    Play game(game_for_saving());
    // For cases where the report, and the load going on, is all there is to check.
    const auto no_more = [] { return true; };
    // Each case puts one wrong number into an otherwise sound slot. Many lie one past the last
    // valid value, such as party slot 41 or spell slot 24. Fields that hold an id plus one report
    // the id, so def_wep 11 gives item id 10. Bad references are emptied, whereas an item count of
    // 100 is cut to 99 and an inventory size of 600 to 599. int32_max as a hero id covers the one
    // value to which one cannot be added.
    const struct {
        std::string path;
        int value;
        std::string report;
        std::function<bool()> mended;
    } cases[] = {
        {"/state/caterpillar/hero[3]", 4, "invalid caterpillar hero index 4", no_more},
        {"/state/stats/stat[0]", 12, "invalid stat cap index 12", no_more},
        {"/script/globals/global[0]", 4096, "invalid global id 4096", [] { return global_vars[0] == 0; }},
        {"/maps/map[1]", 0, "couldn't find saved data for current map 1", no_more},
        {"/tags/count", 1001, "too many saved tags 1000 < 1001", no_more},
        {"/onetime/count", -40, "invalid tag count -40", no_more},
        {"/party/slot[40]", 41, "invalid hero party slot 41", [] { return !slot_has_hero(40); }},
        {"/party/slot[0]/stats/stat[1]", -1, "invalid stat id -1", no_more},
        {"/party/slot[0]/battle_menus/menu[5]", 6, "invalid battle menu id 6", no_more},
        {"/party/slot[0]/battle_menus/menu[1]/spells", 4, "invalid spell list id 4",
         [] { return battle_menus[0][1] == 0; }},
        {"/party/slot[0]/spell_lists/list[1]/spells", 2, "spell list id mismatch 1<>2",
         [] { return spell_lists[0][1][0] > 0; }},
        {"/party/slot[0]/spell_lists/list[0]/spells/spell[0]", 24, "invalid spell list slot 24", no_more},
        {"/party/slot[0]/level_mp/lev[0]", 8, "invalid level mp slot 8", no_more},
        {"/party/slot[0]/equipment/equip[0]", 5, "invalid equip slot 5", no_more},
        {"/inventory/slots/slot[0]", 600, "invalid inventory slot id 600", no_more},
        {"/shops/shop[1]", 2, "invalid shop id 2", no_more},
        {"/shops/shop[1]/slots/slot[0]", 3, "invalid shop 1 stuff slot 3", no_more},

        {"/party/slot[1]/id", 3, "invalid hero id 3", [] { return !slot_has_hero(1); }},
        {"/party/slot[1]/id", int32_max, "invalid hero id 2147483647", [] { return party_slots[1] == 0; }},
        {"/party/slot[0]/def_wep", 11, "invalid item id 10", [] { return hero_states[0].def_wep == 0; }},
        {"/party/slot[0]/equipment/equip[2]/item", -5, "invalid item id -5",
         [] { return equipment[0][2] == 0; }},
        {"/party/slot[0]/battle_menus/menu[0]/attack", 10, "invalid attack id 10",
         [] { return battle_menus[0][0] == 0; }},
        {"/party/slot[0]/spell_lists/list[3]/spells/spell[9]/attack", 10, "invalid attack id 10",
         [] { return spell_lists[0][3][9] == 0; }},
        {"/party/slot[0]/walkabout/pic", 10, "invalid picture 10",
         [] { return hero_states[0].walkabout.picture == 0; }},
        {"/inventory/slots/slot[7]/item", 10, "invalid item id 10", [] { return !inventory[7].used; }},
        {"/inventory/slots/slot[7]/num", 100, "invalid item count 100",
         [] { return inventory[7].count == 99; }},
        {"/inventory/size", 600, "invalid inventory size 600", [] { return gen[85] == 599; }},
        {"/state/caterpillar/hero[0]/d", -1, "invalid direction -1",
         [] { return hero_dir[leader] == Direction::left; }},
        {"/state/camera/arg1", 16, "invalid camera argument 16", [] { return gen[46] == 0; }},
        {"/vehicle/id", 1, "invalid vehicle id 1", [] { return !vehicle_state.active; }},
        {"/vehicle/state/npc", 300, "invalid vehicle npc 300",
         [&] { return game.wait_until([] { return !vehicle_state.active; }, 50); }},
    };
    fill_game_state();
    ride_the_boat();
    ASSERT_TRUE(savegame(2));
    const std::string sound_file = file_content(save_slot_file(2));
    for (const auto& [path, value, report, mended] : cases) {
        // Restored for each case, so that wrong numbers do not pile up.
        put_file(save_slot_file(2), sound_file);
        const SlotDocument saved(2);
        saved.set(path, value);
        saved.write();
        take_log();
        // A nonzero value after the load shows that reading went on despite the wrong number,
        // since fill_game_state gives this variable one.
        global_vars[4095] = 0;
        load_slot(game, 2);
        EXPECT_THAT(logged(), HasSubstr("Save slot 2: " + report));
        EXPECT_TRUE(global_vars[4095] != 0 && mended()) << path;
        game.tick(2);
    }
}

TEST(SaveDocument, CallsUpAReserveHeroWhenTheGameHasLostTheOnlyActiveOne) {
    Play game(game_for_saving());
    add_hero_to_slot(2, 9);
    ASSERT_TRUE(savegame(0));
    const SlotDocument saved(0);
    // The game has no hero 50, so slot 0 loses its hero and the one waiting in slot 9 is moved
    // there.
    saved.set("/party/slot[0]/id", 50);
    saved.write();
    load_slot(game, 0);
    EXPECT_EQ(party_slots[0], 2);
}

TEST(SaveDocument, HoldsTheInventoryUpToItsSizeAndNoFurther) {
    Play game(game_for_saving());
    const struct {
        int size;
        int last_slot;
    } cases[] = {{0, 599}, {2, 2}, {3, 5}, {598, 599}};
    for (const auto [size, last_slot] : cases) {
        fill_game_state();
        gen[gen_word::inventory_size] = size;
        ASSERT_TRUE(savegame(0));
        const SlotDocument saved(0);
        const std::vector<Node*> slots = Children(saved["/inventory/slots"]);
        EXPECT_EQ(size_of(slots), last_slot + 1) << size;
        EXPECT_EQ(GetInteger(slots.back()), last_slot) << size;
    }

    // This document comes from the last case and still holds all 600 slots; the nodes added below
    // repeat ids that it already has.
    const SlotDocument saved(0);
    saved.set("/inventory/size", 2);
    for (const int slot : {2, 3, 100})
        AppendChildNodeInt(AppendChildNodeInt(saved["/inventory/slots"], "slot", slot), "item", 1);
    saved.write();
    take_log();
    read_slot(0);
    // Size 2 allows slots 0 to 2 on reading as well, so 3 and 100 are refused and reported.
    EXPECT_TRUE(inventory[2].used && !inventory[3].used && !inventory[100].used);
    for (const char* report : {"Save slot 0: invalid inventory slot id 3", "invalid inventory slot id 100"})
        EXPECT_THAT(logged(), HasSubstr(report));
}

TEST(SaveDocument, LeavesOutUnlimitedStockWhichALoadThenLeavesAsItWas) {
    const Play game(game_for_saving());
    OldSlotWords words = plain_old_slot();
    // Stock words -1 and -7 are both missing from the new document, which leaves only the 5.
    words.insert({{second_record, -1}, {second_record + 1, 5}, {second_record + 2, -7}});
    put_old_slot(0, words);
    read_slot(0);
    ASSERT_TRUE(savegame(1));
    EXPECT_EQ(outline(SlotDocument(1)["/shops/shop[0]"]), "shop=0(slots(slot=1(stock=5)))");

    shop_stock(0) = {3, 0, 9};
    // Loads without the reset that read_slot does, so counters that the document lacks keep their
    // 3 and 9, and only the 0 becomes 5.
    loadgame(read_saved_game(1).value());
    EXPECT_THAT(std::span(shop_stock(0)).first(3), ElementsAre(3, 5, 9));
}

// Other writers may store what this player never reads, in ways that it does not know.
TEST(SaveDocument, IsReadOnlyAsFarAsThePlayerAsks) {
    Play game(game_for_saving());
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"an unknown value below a node that is not read",
         [] { SlotDocument(0).write_damaged("/game_client/branch_name"); }},
        {"an unknown value in a list that is not read",
         [] {
             const SlotDocument saved(0);
             AppendChildNode(saved["/party/slot[0]/elements"], "element");
             saved.write_damaged("/party/slot[0]/elements/element");
         }},
        {"a root that ends after its last child", [] { pad_root(0); }},
    };
    for (const auto& [name, change] : cases) {
        gold = 321;
        ASSERT_TRUE(savegame(0));
        change();
        // Cleared between saving and loading, so 321 can only come from the changed file.
        gold = 0;
        take_log();
        EXPECT_TRUE(get_save_slot_preview(0).valid) << name;
        load_slot(game, 0);
        EXPECT_EQ(gold, 321) << name;
        EXPECT_THAT(logged(), Not(AnyOf(HasSubstr("fail"), HasSubstr("Save slot")))) << name;
    }
}

TEST(SaveDocument, DamageMetLateCostsOnlyThePartThatItLiesIn) {
    Play game(game_for_saving());
    fill_game_state();
    ASSERT_TRUE(savegame(0));
    SlotDocument(0).write_damaged("/inventory/slots/slot[5]");
    const std::string damaged = file_content(save_slot_file(0));
    // The preview does not need the inventory, so damage there leaves the slot usable.
    EXPECT_TRUE(save_slot_used(0) && get_save_slot_preview(0).valid);

    take_log();
    load_slot(game, 0);
    EXPECT_THAT(logged(), HasSubstr("child 5 node load failed"));
    // Reading the list stops at the damaged child: slots 0 to 4 are kept, and everything from 5 on
    // stays empty.
    EXPECT_TRUE(std::ranges::all_of(std::span(inventory).first(5), &InventorySlot::used));
    EXPECT_TRUE(std::ranges::none_of(std::span(inventory).subspan(5), &InventorySlot::used));
    EXPECT_EQ(shop_stock(1)[1], 3) << "what follows the damaged list is read";
    game.tick(2);

    EXPECT_FALSE(saveglobalvars(0, 0, 9)) << "a document with damage in it is never written back";
    EXPECT_TRUE(file_content(save_slot_file(0)) == damaged);
    // A full save builds a new document from the game as loaded, and so replaces the damaged file.
    ASSERT_TRUE(savegame(0));
    take_log();
    read_slot(0);
    EXPECT_TRUE(inventory[4].used && !inventory[5].used);
    EXPECT_THAT(logged(), Not(HasSubstr("failed")));
}

TEST(SaveDocument, FromANewerPlayerWarnsOnceAndLoads) {
    Play game(game_for_saving());
    ASSERT_TRUE(savegame(0));
    const SlotDocument saved(0);
    saved.set("/ver", 2);
    saved.set("/state/gold", 55);
    saved.write();
    // Started as a running script because the load waits at the warning until a key is pressed. A
    // single key press has to be enough for it to finish, so a second warning would fail the test.
    game.start([] { load_during_play(0); });
    ASSERT_TRUE(game.wait_for_text("more recent", 200)) << game.text();
    game.tick(30);
    game.press(Key::escape);
    ASSERT_TRUE(game.finish(200));
    EXPECT_EQ(gold, 55);
}

TEST(OldSaves, AreReadFromEverySection) {
    GameDef def = game_for_saving();
    def.maps[1].header[gmap_word::x_offset] = 1;
    // Old slots do not carry this flag: it is taken from the game's hero. Party slot 40 holds 3,
    // which is hero 2, and so gets it, while slot 1 holds hero 1 and does not.
    def.heroes[2].rename_on_status = true;
    const Play game(def);
    constexpr int r2 = second_record;
    // clang-format off
    OldSlotWords words{
        {0, 3}, {1, 1}, {2, 40}, {3, 60}, {4, 1}, {5, 33}, {7, -8}, {8, 9},
        {34 + 42, 7}, {34 + 44, 2}, {34 + 51, 1}, {34 + 53, 5}, {34 + 55, 77}, {34 + 76, 999}, {34 + 85, 8},
        {535 + 299, 100}, {535 + 600 + 299, -2}, {2636, -32768}, {2762, 1}, {2763 + 1, 2}, {2763 + 40, 3},
        {3305 + 28, 11}, {3305 + 28 + 12, 4}, {3305 + 28 + 13, 2}, {3305 + 28 + 14, 22}, {3305 + 28 + 26, 1},
        {3305 + 28 + 27, 6}, {4698, -10}, {8797, 9}, {8798, 555}, {9126, 3},
        {11956, 0}, {11959, 0x0305}, {14799, 6},
        {r2 + 4999, -1}, {r2 + 5002, 0x100}, {r2 + 5010, 80}, {r2 + 5011, 20}, {r2 + 5012, 3},
        {r2 + 5013 + 1024, -1}, {r2 + 6513 + 1024, 1}, {r2 + 7538, 2}, {r2 + 7539, -1}, {r2 + 13679, -32768},
        {r2 + 6038, 5}, {r2 + 6043, 12}, {r2 + 6044, 0b000010}, {r2 + 6045, 4}, {r2 + 6046, 5},
        {r2 + 6047, 0x101}, {r2 + 6059, 20},
        {r2 + 6060, 4444}, {r2 + 6067, 3}, {r2 + 6068, 1}, {r2 + 6069, 5}, {r2 + 6070, 4}, {r2 + 6071, 2},
    };
    // clang-format on
    put_old_text(words, 9, "1234");
    // Gold and experience are stored as text in old slots. Each party slot takes 52 words here,
    // the gathered amount first and the needed amount 26 words later.
    put_old_text(words, 9127 + 52, "70000");
    put_old_text(words, 9127 + 52 + 26, "80000");
    // Seventeen characters, one more than the preview shows; a load brings back all of them.
    put_old_text(words, 11259 + 17, "Seventeen letters");
    // The first word of the name is 300, far more than the 17 words from one name to the next, and
    // the name must still come out as "Z".
    words[11259 + 40 * 17] = 300;
    words[11259 + 40 * 17 + 1] = 'Z';
    put_old_slot(1, words);
    const std::string file = file_content("game.sav");

    const SaveSlotPreview preview = get_save_slot_preview(1);
    EXPECT_EQ(
        fmt::format("{}|{}|{}|{}", preview.map, preview.leader_name, preview.leader_level, preview.play_time),
        "1|Seventeen letter|4|1 day 5 minutes ");
    EXPECT_THAT(preview.hero_ids, ElementsAre(0, 2, 0, 0));

    read_slot(1);
    // Old positions also gain the map's offset on loading: 40 + 20 = 60 for the leader and 80 + 20
    // = 100 for element 15.
    EXPECT_THAT((std::array{current_map, hero_x[0], hero_y[0], hero_x[15], hero_y[15],
                            random_battle_countdown, camera_x, camera_y, gold}),
                ElementsAre(1, 60, 60, 100, 20, 33, -8, 9, 1234));
    EXPECT_TRUE(hero_dir[0] == Direction::right && hero_dir[15] == Direction::left);
    // The words from 34 on are gen. Word 55 holds 77 in the slot but is not taken over, so it
    // reads 0.
    EXPECT_THAT((std::array{gen[42], gen[44], gen[55], gen[76], gen[85], gen[95]}),
                ElementsAre(7, 2, 0, 999, 8, current_format_version));
    EXPECT_EQ(npc_instances[299], (NPCInst{.x = 120, .id = -2}));
    // Tags are packed 16 to a word: -32768 in the first word is bit 15, thus tag 15, and bit 0 of
    // word 126 is tag 126 * 16 = 2016.
    EXPECT_TRUE(tag_is_set(15) && tag_is_set(2016) && !tag_is_set(16));

    const HeroState& hero = hero_states[1];
    EXPECT_THAT((std::array{hero.cur[0], hero.max[0], hero.lev, hero.lev_gain, hero.wep.picture,
                            hero.wep.palette, hero.in_battle.picture, hero.in_battle.palette, hero.def_wep,
                            hero.walkabout.picture, hero.walkabout.palette}),
                ElementsAre(11, 22, 4, 1, 2, 6, 3, 1, 5, 4, 2));
    // Shop stock has 50 words per shop, so thing 49 of shop 99 is word 99 * 50 + 49 = 4999 of the
    // second record.
    EXPECT_THAT((std::array{hero_exp[1].gathered, hero_exp[1].needed, party_slots[40], battle_menus[40][5],
                            spell_lists[40][3][23], level_mp[40][7], equipment[40][4], shop_stock(99)[49]}),
                ElementsAre(70000, 80000, 3, -10, 9, 3, 6, -1));
    EXPECT_EQ(hero_names[1] + hero_names[40], "Seventeen lettersZ");
    EXPECT_TRUE(hero_lock_bits[40] && hero_states[40].rename_on_status && !hero.rename_on_status);
    // Word 0x0305 packs both values: the low byte 5 is the item id plus one, and the high byte 3
    // is the count.
    EXPECT_TRUE(inventory[0].used && inventory[0].item == 4 && inventory[0].count == 3);
    EXPECT_THAT(inventory[0].caption, HasSubstr("Item 4"));
    // A global is split into two 16-bit halves. Up to 1024 the high halves lie 1500 words after
    // the low ones: low -1 and high 1 give 0x1FFFF. From 1025 on the halves lie side by side: 2
    // and -1 give -65534. The last high half, -32768, gives int32_min.
    EXPECT_THAT((std::array{global_vars[1024], global_vars[1025], global_vars[4095]}),
                ElementsAre(0x1FFFF, -65534, int32_min));

    // An old slot holds the vehicle's own data and not which vehicle it was, so the id is -1.
    const VehicleState& ride = vehicle_state;
    EXPECT_TRUE(ride.active && ride.rising && !ride.mounting);
    EXPECT_THAT((std::array{ride.id, ride.npc, ride.old_speed}), ElementsAre(-1, 12, 4));
    EXPECT_EQ(ride.vehicle,
              (VehicleData{.speed = 5, .elevation = 20, .pass_walls = true, .no_shadow = true}));
    // Neither the preview nor the load may write to the old file.
    EXPECT_TRUE(file_content("game.sav") == file);
}

TEST(OldSaves, ComeInSeveralVariants) {
    GameDef def = game_for_saving();
    def.heroes[0].battle.picture = 7;
    def.heroes[0].default_weapon = 2;
    def.gen[gen_word::death_script] = 9;
    set_rule(def, Rule::saves_keep_game_scripts);
    const Play game(def);

    // Word 11956 selects the inventory layout. With 1, a slot takes two words, the plain item id
    // and the count: slot 99 ends the first record, and slot 599 lies in the second. Under 0, in
    // the test above, both share one word.
    OldSlotWords words = plain_old_slot();
    words.insert(
        {{11956, 1}, {14998, 5}, {14999, 2}, {second_record + 14678, 6}, {second_record + 14679, 3}});
    words.insert({{34 + 42, 7}, {second_record + 6061, 1}, {4, 9}});
    put_old_text(words, 9, "12x");
    put_old_slot(0, words);
    read_slot(0);
    EXPECT_THAT(
        (std::array{inventory[99].item, inventory[99].count, inventory[599].item, inventory[599].count}),
        ElementsAre(5, 2, 6, 3));
    // Picture 7 and weapon 2 + 1 = 3 come from the game's hero, gold text that is no number gives
    // 0, and the rule keeps the game's script 9 over the slot's 7.
    EXPECT_THAT((std::array{hero_states[0].in_battle.picture, hero_states[0].def_wep, gold, gen[42]}),
                ElementsAre(7, 3, 0, 9));
    EXPECT_THAT(logged(), HasSubstr("Save slot 0: invalid direction 9"));

    // With 2 in the first word the slot can still be read, yet it counts as unused and has no
    // valid preview.
    words[0] = 2;
    words[11956] = 2;
    put_old_slot(1, words);
    read_slot(1);
    EXPECT_FALSE(inventory[99].used);
    EXPECT_EQ(gen[gen_word::format_version], 3);
    EXPECT_FALSE(save_slot_used(1) || get_save_slot_preview(1).valid);

    // The game has maps 0 and 1 only.
    words[1] = 2;
    put_old_slot(2, words);
    EXPECT_FALSE(save_slot_loadable(2)) << "the game has no such map";
    EXPECT_FALSE(save_slot_loadable(3)) << "the file ends before it";

    old_erase_save_slot(0);
    // Slot 3 lies beyond the end of the file, and erasing it must not make the file longer: 180000
    // bytes are three slots of 60000.
    old_erase_save_slot(3);
    EXPECT_FALSE(save_slot_used(0));
    EXPECT_EQ(file_content("game.sav").size(), 180000);
}
