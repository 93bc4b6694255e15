// Commands that make the world act: text boxes, doors, battles, shops and the end of the game.

#include "gamedata/doors.h"
#include "menus/party/items_screen.h"
#include "menus/shops/shop_menu.h"
#include "menus/tools/minimap.h"
#include "script/commands/families.h"
#include "script/commands/silent_checks.h"
#include "script/npc_references.h"
#include "script/world_actions.h"
#include "world/game_lifecycle.h"
#include "world/map_entry.h"
#include "world/text_box.h"
#include "world/vehicles.h"

namespace {

void showtextbox(int box) {
    pending_world_actions.text_box = box;
}

int currenttextbox() {
    return textbox_showing ? textbox_state.box : no_text_box;
}

// A door that cannot exist leads nowhere, but takes its tick all the same.
void usedoor(int door) {
    if (in_range_int(door, 0, doors_per_map - 1))
        pending_world_actions.door = door;
    script_wait();
}

// The runner supplies the result of a battle that takes place.
int fightformation(int formation) {
    if (!valid_record(formation, gen_word::last_formation))
        return -1;
    pending_world_actions.battle_formation = formation;
    script_wait();
    return 0;
}

void usenpc(int reference) {
    if (const std::optional<int> slot = npc_ref_to_instance(reference)) {
        pending_world_actions.npc_use = slot;
        script_wait();
    }
}

void teleporttomap(int map, int x, int y) {
    if (!valid_record(map, gen_word::last_map))
        return;
    current_map = map;
    const MapPoint position = pixel_of({x, y});
    hero_x[leader] = position.x;
    hero_y[leader] = position.y;
    pending_world_actions.map_changed = true;
    script_wait();
}

void dismountvehicle() {
    end_vehicle_ride_now(hero_dir[leader]);
}

void useshop(int shop) {
    if (!valid_record(shop, gen_word::last_shop))
        return;
    run_shop_menu(shop);
    reload_walkabout_sprites();
}

void showminimap() {
    run_minimap(hero_x[leader], hero_y[leader]);
}

void itemsmenu() {
    pending_world_actions.text_box = run_items_menu();
}

void setdeathscript(int trigger) {
    gen[gen_word::death_script] = max_int(trigger, 0);
}

// These two never wake: the main loop ends in this tick, and takes all scripts with it.
void gameover() {
    quit_request = QuitRequest::quit;
    script_wait();
}

void resetgame() {
    reset_request = true;
    script_wait();
}

constexpr Command commands[] = {
    command<showtextbox>("showtextbox"),
    command<finish_textbox>("advancetextbox"),
    command<currenttextbox>("currenttextbox"),
    command<usedoor>("usedoor"),
    command<fightformation>("fightformation"),
    command<usenpc>("usenpc"),
    command<teleporttomap>("teleporttomap"),
    command<dismountvehicle>("dismountvehicle"),
    command<useshop>("useshop"),
    command<showminimap>("showminimap"),
    command<itemsmenu>("itemsmenu"),
    command<setdeathscript>("setdeathscript"),
    command<gameover>("gameover"),
    command<resetgame>("resetgame"),
};

} // namespace

CommandFamily world_request_commands() {
    return commands;
}
