/*
 * Turns the running game into a tree of named nodes and back. Most layout functions serve both
 * directions: given a writer they store the game's variables, given a reader they overwrite them.
 * game_layout() runs the sections in an order that counts, as the state section sets current_map,
 * on which positions and the choice of map node depend. Separate entry points reuse the same parts
 * for a range of globals or for a summary, which leaves the running game alone.
 */
#include "menus/saves/save_document.h"

#include "foundation/bit_arrays.h"
#include "foundation/game_paths.h"
#include "foundation/numbers.h"
#include "foundation/reload/blobs.h"
#include "foundation/version.h"
#include "gamedata/general_data.h"
#include "gamedata/record_names.h"
#include "menus/saves/party_layout.h"
#include "menus/saves/save_node.h"
#include "menus/saves/save_problems.h"
#include "script/instances.h"
#include "world/camera.h"
#include "world/current_map.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/inventory.h"
#include "world/npc_movement.h"
#include "world/random_battles.h"
#include "world/shop_stock.h"
#include "world/tags.h"
#include "world/vehicles.h"

#include <fmt/core.h>

using namespace Reload;

namespace {

constexpr int save_version = 1;
// Below any version that has_save_version() accepts, so a root without the field is told apart
// from version 0.
constexpr int no_version = -1;
constexpr int default_level_cap = 99;
constexpr int camera_argument_count = 4;
constexpr int saved_one_time_tags = 1032;

constexpr ListForm walker_list{"hero", walker_count, "invalid caterpillar hero index"};
constexpr ListForm stat_cap_list{"stat", stat_count, "invalid stat cap index"};
constexpr ListForm global_list{"global", global_var_count, "invalid global id"};
constexpr ListForm npc_list{"npc", npc_instance_count, "invalid npc instance"};
constexpr ListForm npc_extra_list{"extra", size_of(NPCInst{}.extra), "bad npc extra"};

// Position in the list is the Suspend number, so the order must match that type. The names are
// written into documents, and a renamed one is no longer found in older saves.
constexpr std::array<std::string_view, suspend_bit_count> suspend_names{
    "npcs",        "player",        "obstruction", "herowalls", "npcwalls",
    "caterpillar", "randomenemies", "boxadvance",  "overlay",   "ambientmusic",
};

// Positions are stored relative to the map's offset, so that saves survive a shift of the map's content.
MapPoint map_origin() {
    const MapOffset offset = load_map_xy_words(current_map);
    return pixel_of({offset.x, offset.y});
}

void placement_layout(SaveNode walker, MapPoint origin, int& x, int& y, Direction& direction) {
    // With the origin at 40, a walker at x 100 is stored as 60.
    walker.relative("x", x, origin.x);
    walker.relative("y", y, origin.y);
    int number = static_cast<int>(direction);
    walker.number("d", number);
    // Takes any number that the document holds; repair_direction() brings it into range later.
    direction = static_cast<Direction>(number);
}

void caterpillar_layout(SaveNode caterpillar) {
    const MapPoint origin = map_origin();
    for (const auto [entry, walker] : caterpillar.entries(walker_list)) {
        const int place = trail_slot(walker);
        placement_layout(entry, origin, hero_x[place], hero_y[place], hero_dir[place]);
    }
}

void camera_layout(SaveNode camera) {
    camera.number("x", camera_x);
    camera.number("y", camera_y);
    camera.number("mode", gen[gen_word::camera_mode]);
    for (int i = 0; i < camera_argument_count; ++i)
        camera.number(fmt::format("arg{}", i + 1), gen[gen_word::camera_arguments + i]);
}

// Kept apart from state_layout() so that a summary reads the same field into its own variable. The
// same goes for play_time_layout().
void map_number_layout(SaveNode state, int& map) {
    state.number("current_map", map);
}

void play_time_layout(SaveNode state, int& days, int& hours, int& minutes, int& seconds) {
    const SaveNode time = state.section("playtime");
    time.number("days", days);
    time.number("hours", hours);
    time.number("minutes", minutes);
    time.number("seconds", seconds);
}

void state_layout(SaveNode state) {
    // Comes first, because caterpillar_layout() asks for the offset of current_map.
    map_number_layout(state, current_map);
    caterpillar_layout(state.section("caterpillar"));
    state.number("random_battle_countdown", random_battle_countdown);
    camera_layout(state.section("camera"));
    state.number("gold", gold);
    play_time_layout(state, gen[gen_word::play_days], gen[gen_word::play_hours], gen[gen_word::play_minutes],
                     gen[gen_word::play_seconds]);
    state.section("textbox").number("backdrop", gen[gen_word::text_box_backdrop]);

    const SaveNode characters = state.section("status_char");
    characters.number("poison", gen[gen_word::poison_character]);
    characters.number("stun", gen[gen_word::stun_character]);
    characters.number("mute", gen[gen_word::mute_character]);

    state.number("damage_cap", gen[gen_word::damage_cap]);
    state.number("level_cap", gen[gen_word::level_cap], default_level_cap);
    for (const auto [entry, stat] : state.section("stats").entries(stat_cap_list))
        entry.number("cap", gen[gen_word::stat_caps + stat]);
}

void globals_layout(SaveNode globals, int first, int last) {
    const auto wanted = [=](int id) { return in_range_int(id, first, last) && global_vars[id] != 0; };
    for (const auto [entry, id] : globals.entries(global_list, wanted)) {
        // The filter above picks what to write; a document being read can hold ids outside the
        // range, and those must leave the running game's globals alone.
        if (in_range_int(id, first, last))
            entry.number("int", global_vars[id]);
    }
}

SaveNode globals_of(SaveNode root) {
    return root.section("script").section("globals");
}

void script_trigger_layout(SaveNode trigger, int& script) {
    // The false keeps a writer from taking this branch. A document that names its script is
    // reported and the script becomes 0.
    if (trigger.holds("name", false)) {
        rsav_error("still don't have code to lookup a script id by string!");
        script = 0;
        return;
    }
    // A missing trigger is no error; one that is there without an id is reported.
    if (trigger.exists() && !trigger.holds("id", true))
        rsav_error("neither 'id' nor 'name' found in script trigger node");
    trigger.number("id", script);
}

void suspend_layout(SaveNode suspend) {
    for (int bit = 0; bit < suspend_bit_count; ++bit) {
        const auto what = static_cast<Suspend>(bit);
        bool on = suspended(what);
        suspend.flag(suspend_names[bit], on);
        // The bits are reached through functions, so each passes through a local and is set back
        // when reading.
        if (suspend.reading())
            set_suspended(what, on);
    }
}

void script_layout(SaveNode script) {
    globals_layout(script.section("globals"), 0, global_var_count - 1);
    // Both scripts are written in any case. When reading under the rule, the document's are
    // ignored and the game keeps its own.
    if (!script.reading() || !rule(Rule::saves_keep_game_scripts)) {
        script_trigger_layout(script.section("gameover_script"), gen[gen_word::death_script]);
        script_trigger_layout(script.section("loadgame_script"), gen[gen_word::load_game_script]);
    }
    suspend_layout(script.section("suspend"));
    script.number("backdrop", gen[gen_word::script_backdrop]);
}

void read_npc(SaveNode entry, MapPoint origin, NPCInst& npc) {
    bool hidden = false;
    entry.id("id", npc.id);
    entry.flag("hidden", hidden);
    // A hidden NPC has a negative id: stored id 4 is held as 5 and then turned to -5. Both fields
    // must have been read by now.
    if (hidden)
        npc.id = wrapping_neg(npc.id);
    placement_layout(entry, origin, npc.x, npc.y, npc.dir);
    entry.number("fr", npc.frame);
    entry.number("xgo", npc.xgo);
    entry.number("ygo", npc.ygo);
    // Extras are direct children of the NPC's entry, among its other fields, so they are picked
    // out by name.
    for (Node* child : Children(entry.node(), npc_extra_list.name)) {
        const SaveNode extra = SaveNode::reader(child);
        if (valid_index(npc.extra, extra.value()))
            extra.number("int", npc.extra[extra.value()]);
        else
            rsav_error(npc_extra_list.complaint, extra.value());
    }
    entry.flag("ignore_walls", npc.ignore_walls);
    entry.flag("not_obstruction", npc.not_obstruction);
    entry.flag("suspend_use", npc.suspend_use);
    entry.flag("suspend_move", npc.suspend_move);
}

// No NPC is ever written, but documents that carry some are understood.
void map_layout(SaveNode map) {
    const MapPoint origin = map_origin();
    for (const auto [entry, slot] : map.section("npcs").entries(npc_list, [](int) { return false; })) {
        if (entry.holds("id", false))
            read_npc(entry, origin, npc_instances[slot]);
    }
}

void maps_layout(SaveNode maps) {
    // A save carries one map node, for the current map. When reading, nodes of other maps are
    // passed over, and if none matches this is reported while the rest of the load goes on.
    if (!maps.reading()) {
        map_layout(SaveNode::writer(AppendChildNodeInt(maps.node(), "map", current_map)));
        return;
    }
    bool found = false;
    for (Node* child : children_expecting(maps.node(), "map")) {
        if (const SaveNode map = SaveNode::reader(child); map.value() == current_map) {
            map_layout(map);
            found = true;
        }
    }
    if (!found)
        rsav_error("couldn't find saved data for current map", current_map);
}

void tags_layout(SaveNode section, int first_tag, int capacity) {
    int count = capacity;
    section.number("count", count);
    if (count > capacity)
        rsav_error(fmt::format("too many saved tags {} < {}", capacity, count));
    if (count < 0)
        rsav_error("invalid tag count", count);
    // A count from a damaged document must not reach past this section into other tags.
    count = clamp_int(count, 0, capacity);

    // 1032 tags take 1032 / 16 + 1 = 65 words: 64 full ones and one for the last 8 bits. An exact
    // multiple leaves a spare word.
    std::vector<int> words(count / bits_per_word + 1);
    Node* data = section.section("data").node();
    if (section.reading()) {
        LoadBlobArray16(data, words);
        for (int bit = 0; bit < count; ++bit)
            set_tag(first_tag + bit, readbit(words, 0, bit));
    } else {
        for (int bit = 0; bit < count; ++bit)
            setbit(words, 0, bit, tag_is_set(first_tag + bit));
        SaveBlobArray16(data, words);
    }
}

// Only the slots within the inventory's size are stored or taken back. The size comes first, so that a save
// carries its own range.
void inventory_layout(SaveNode section) {
    section.number("size", gen[gen_word::inventory_size]);
    const ListForm slot_list{"slot", last_inventory_slot() + 1, "invalid inventory slot id"};
    const auto used = [](int slot) { return inventory[slot].used; };
    for (const auto [entry, slot] : section.section("slots").entries(slot_list, used)) {
        // An entry that is present is what marks a slot as used, since no field says so. When
        // writing, it was true already.
        inventory[slot].used = true;
        entry.number("item", inventory[slot].item);
        entry.number("num", inventory[slot].count);
    }
}

void shops_layout(SaveNode shops) {
    // Last shop 4 gives 5 shops and -1 gives none; shops beyond saved_shop_count are not stored.
    const int shop_count = clamp_int(gen[gen_word::last_shop], -1, saved_shop_count - 1) + 1;
    for (const auto [shop_node, shop] : shops.entries({"shop", shop_count, "invalid shop id"})) {
        // A variable, because the form does not own its text and a temporary would be gone before
        // the loops use it.
        const std::string complaint = fmt::format("invalid shop {} stuff slot", shop);
        const ListForm stock_list{"slot", stuff_count(load_shop(shop)), complaint};
        ShopStock& stock = shop_stock(shop);
        // An unlimited counter is left out, and so keeps the value that it had before the load.
        const auto limited = [&stock](int stuff) { return stock[stuff] >= 0; };
        for (const auto [entry, stuff] : shop_node.section("slots").entries(stock_list, limited))
            entry.number("stock", stock[stuff], unlimited_stock);
    }
}

void vehicle_layout(SaveNode section, VehicleState& ride) {
    // Without a vehicle nothing is written; a document without one leaves the ride as it was.
    if (!section.holds("id", ride.id >= 0))
        return;
    section.number("id", ride.id);
    // The definition is not stored, so it is fetched from the game by the id just read.
    if (section.reading() && ride.id >= 0)
        ride.vehicle = LoadVehicle(game_lump(".veh"), ride.id);

    const SaveNode state = section.section("state");
    // Stored as -1 or 0, but any other number than 0 is read as active.
    int active = ride.active ? -1 : 0;
    state.number("active", active);
    ride.active = active != 0;
    state.number("npc", ride.npc);
    state.number("old_speed", ride.old_speed);
    state.mark("mounting", ride.mounting);
    state.mark("rising", ride.rising);
    state.mark("falling", ride.falling);
    state.mark("init_dismount", ride.init_dismount);
    state.mark("trigger_cleanup", ride.trigger_cleanup);
    state.mark("ahead", ride.ahead);
}

void game_layout(SaveNode root) {
    state_layout(root.section("state"));
    script_layout(root.section("script"));
    maps_layout(root.section("maps"));
    // Tags are split in two sections that meet at first_one_time_tag; the second counts its bits
    // from 0 there.
    tags_layout(root.section("tags"), 0, first_one_time_tag);
    tags_layout(root.section("onetime"), first_one_time_tag, saved_one_time_tags);
    party_layout(root.section("party"));
    inventory_layout(root.section("inventory"));
    shops_layout(root.section("shops"));
    vehicle_layout(root.section("vehicle"), vehicle_state);
}

int version_of(Node* root) {
    return wrap_to_int32(GetChildNodeInt(root, "ver", no_version));
}

} // namespace

void save_rsav_root(Node* root) {
    SetChildNodeInt(root, "ver", save_version);
    Node* client = SetChildNodeStr(root, "game_client", "VELDTARN");
    SetChildNodeStr(client, "branch_name", "wip");
    SetChildNodeInt(client, "revision", version_revision);
    game_layout(SaveNode::writer(root));
}

void load_rsav_root(Node* root) {
    game_layout(SaveNode::reader(root));
}

void save_globals_node(Node* root, int first, int last) {
    const SaveNode globals = globals_of(SaveNode::writer(root));
    // globals_layout() leaves out globals that are 0, so without this an old value would survive
    // for one that has since become 0. Entries outside the range stay.
    for (Node* global : children_expecting(globals.node(), global_list.name)) {
        if (in_range_int(SaveNode::reader(global).value(), first, last))
            FreeNode(global);
    }
    globals_layout(globals, first, last);
}

void load_globals_node(Node* root, int first, int last) {
    globals_layout(globals_of(SaveNode::reader(root)), first, last);
}

bool has_save_version(Node* root) {
    return version_of(root) >= 0;
}

bool holds_only_globals(Node* root) {
    // True when each child of the root is a script node, and also for a root with no children. A
    // full save fails this by its version field.
    return size_of(Children(root, "script")) == NumChildren(root);
}

bool is_from_newer_player(Node* root) {
    return version_of(root) > save_version;
}

SaveSummary summarize_rsav_root(Node* root) {
    const SaveNode game = SaveNode::reader(root);
    const SaveNode state = game.section("state");
    SaveSummary summary{.map = 0, .play_time = {}, .party = read_saved_heroes(game.section("party"))};
    PlayTime& time = summary.play_time;
    map_number_layout(state, summary.map);
    play_time_layout(state, time.days, time.hours, time.minutes, time.seconds);
    return summary;
}
