/*
 * Decides from an item's definition what using it does: teach a spell, apply an attack through the
 * target picker, or hand a text box number back to the caller. Only use_inventory_slot touches the
 * stack, and only after the use has succeeded.
 */
#include "menus/party/item_use.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/items.h"
#include "menus/party/target_picker.h"
#include "menus/screen_loop.h"
#include "world/inventory.h"

namespace {

bool teaches(const ItemDef& item) {
    return item.taught_spell_plus_one > 0;
}

// The player gets to see what the last of a stack did to the heroes.
void show_heroes_after_last_use(const ItemDef& item) {
    // The caption is built here because the emptied slot no longer has one for this item.
    pick_outside_battle_target({.purpose = TargetPurpose::show,
                                .attack = item.field_use - 1,
                                .caption = pad_string(item.name, " ", item_name_limit) + "x 0"});
    play_cancel_sound();
}

} // namespace

bool usable_outside_battle(const ItemDef& item) {
    return teaches(item) || item.field_use != 0;
}

ItemOutcome use_item_outside_battle(int item, std::string_view caption) {
    const ItemDef definition = load_item(item);
    // A negative field use is a text box number: -7 counts as used and returns text box 7. Zero
    // does nothing. Teaching comes first, whatever the field use says.
    if (!teaches(definition) && definition.field_use <= 0)
        return {.used = definition.field_use < 0, .text_box = -definition.field_use};

    play_accept_sound();
    const TargetRequest request{
        .purpose = teaches(definition) ? TargetPurpose::teach : TargetPurpose::apply,
        .attack = (teaches(definition) ? definition.taught_spell_plus_one : definition.field_use) - 1,
        .caption = caption.empty() ? definition.name : std::string(caption)};
    return {.used = pick_outside_battle_target(request)};
}

ItemOutcome use_inventory_slot(int slot) {
    if (!valid_index(inventory, slot) || !inventory[slot].used)
        return {};
    // Loaded before the use, since the slot may be empty by the time the definition is needed
    // again.
    const ItemDef item = load_item(inventory[slot].item);
    ItemOutcome outcome = use_item_outside_battle(inventory[slot].item, inventory[slot].caption);
    if (outcome.used && item.use == ItemUse::consumed)
        outcome.emptied = consume_inventory_slot(slot);
    // Items that teach or ask for a text box are left out.
    if (outcome.emptied && item.field_use > 0 && !teaches(item))
        show_heroes_after_last_use(item);
    return outcome;
}
