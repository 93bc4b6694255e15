/*
 * Carries out what a text box does as it closes, in a fixed order. The tag of the chosen answer is
 * applied first, and each condition is tested only when its effect's turn comes, so a choice can
 * decide what follows. In several effects the sign of a number selects between opposite actions,
 * such as giving and taking. The box is read throughout, so it must stay unchanged while the
 * effects run.
 */
#include "world/text_box_effects.h"

#include "foundation/numbers.h"
#include "gamedata/general_data.h"
#include "gamedata/text_boxes.h"
#include "graphics/audio/audio.h"
#include "graphics/pages.h"
#include "menus/shops/inn.h"
#include "menus/shops/shop_menu.h"
#include "world/current_map.h"
#include "world/current_song.h"
#include "world/doors.h"
#include "world/game_lifecycle.h"
#include "world/inventory.h"
#include "world/main_loop.h"
#include "world/map_entry.h"
#include "world/menu_sounds.h"
#include "world/party.h"
#include "world/random_battles.h"
#include "world/tags.h"
#include "world/walker_drawing.h"

namespace {

bool is_due(TextBoxEffect effect) {
    return check_tag_condition(effect.condition, false);
}

// The map's music is a song + 1, so 5 plays song 4. A negative one goes back to the song from
// before the box, and 0 means silence, as does a negative saved song.
void restore_music(int saved_song) {
    const int music = gmap[gmap_word::music];
    if (music > 0)
        play_song_if_new(music - 1);
    else if (music < 0 && saved_song >= 0)
        play_song_if_new(saved_song);
    else
        stop_current_song();
}

void give_or_take_item(int signed_item) {
    if (signed_item > 0)
        add_inventory_items(signed_item, 1);
    else if (signed_item < 0)
        delete_inventory_items(-signed_item, 1);
}

void offer_inn(int price) {
    const ScopedPage screen(page_clone(vpage));
    // Without a stay at the inn the party is not restored.
    if (!run_inn(price, screen.number()))
        return;
    spend_the_night();
    restore_party_stats();
}

// Above 0 the number is a shop + 1, below 0 it is the price of an inn, and 0 restores the party at
// no charge: 3 opens shop 2, -50 offers a night for 50.
void shop_or_rest(int shop) {
    if (shop > 0) {
        run_shop_menu(shop - 1);
        reload_walkabout_sprites();
    } else if (shop < 0) {
        offer_inn(-shop);
    } else {
        restore_party_stats();
    }
}

void join_party(int hero_plus_one) {
    const int slot = first_free_party_slot();
    if (slot < 0 || hero_plus_one - 1 > gen[gen_word::last_hero])
        return;
    add_hero_to_slot(hero_plus_one, slot);
    reload_party_walkabouts();
}

void leave_party(int hero_plus_one) {
    const int slot = find_hero_slot(hero_plus_one);
    // The last hero left cannot leave, so this never empties the party.
    if (slot >= 0 && count_party_members(last_party_slot) > 1) {
        party_slots[slot] = 0;
        fill_empty_active_party();
    }
    reload_party_walkabouts();
}

// Swapping with a free slot amounts to a move. Nothing happens when the hero is absent or no slot
// is free.
void move_hero(int hero_plus_one, int free_slot) {
    const int slot = find_hero_slot(hero_plus_one);
    if (slot < 0 || free_slot < 0)
        return;
    swap_party_slots(slot, free_slot);
    fill_empty_active_party();
}

void set_hero_lock(int hero_plus_one, bool locked) {
    if (const int slot = find_hero_slot(hero_plus_one); slot >= 0)
        hero_lock_bits[slot] = locked;
}

} // namespace

void run_textbox_effects(const TextBox& box, int choice, int saved_song) {
    if (box.has_choice) {
        menu_sound(gen[gen_word::accept_sound]);
        apply_tag_change(box.choices[choice].tag);
    }
    if (box.restore_music)
        restore_music(saved_song);
    if (box.sound_plus_one > 0 && box.stop_sound)
        effect_stop(box.sound_plus_one - 1);
    if (is_due(box.money))
        add_gold(box.money.value);
    if (is_due(box.battle)) {
        fight_battle(box.battle.value);
        fade_in_pending = 2;
    }
    if (is_due(box.item))
        give_or_take_item(box.item.value);
    if (is_due(box.shop))
        shop_or_rest(box.shop.value);
    if (check_tag_condition(box.hero_condition, false))
        textbox_hero_actions(box);
    if (is_due(box.door))
        use_door_by_number(box.door.value);
}

// The order lets one box do all three to the same hero. With hero_add 4, hero_swap 4 and hero_lock
// -4, hero 3 joins, moves to a free active slot and is locked there, because the slot is looked up
// again at each step.
void textbox_hero_actions(const TextBox& box) {
    if (box.hero_add > 0)
        join_party(box.hero_add);
    else if (box.hero_add < 0)
        leave_party(-box.hero_add);

    if (box.hero_swap > 0)
        move_hero(box.hero_swap, first_free_active_slot());
    else if (box.hero_swap < 0)
        move_hero(-box.hero_swap, last_free_reserve_slot());

    // Here the negative sign locks and the positive one unlocks.
    if (box.hero_lock != 0)
        set_hero_lock(wrapping_abs(box.hero_lock), box.hero_lock < 0);
}
