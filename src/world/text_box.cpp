#include "world/text_box.h"

#include "foundation/debug_log.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/general_data.h"
#include "graphics/audio/audio.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "script/instances.h"
#include "world/backdrop.h"
#include "world/current_song.h"
#include "world/menu_sounds.h"
#include "world/menu_stack.h"
#include "world/npc_activation.h"
#include "world/npc_movement.h"
#include "world/tags.h"
#include "world/text_box_effects.h"
#include "world/text_box_slices.h"
#include "world/text_inserts.h"
#include "world/walker_drawing.h"

#include <set>
#include <utility>

TextBoxState textbox_state;
bool textbox_showing = false;
bool textbox_waiting = false;

namespace {

constexpr int last_line = text_box_line_count - 1;

// Lets the closing of a box notice that another one has taken its place.
unsigned boxes_opened = 0;

struct LoadedBox {
    int number = 0;
    TextBox record;
};

void set_backdrop(int backdrop_plus_one) {
    if (std::exchange(gen[gen_word::text_box_backdrop], backdrop_plus_one) != backdrop_plus_one)
        load_map_backdrop();
}

// Only a box with a backdrop of its own takes one away, so one that a script set stays.
void clear_box_backdrop() {
    if (textbox_state.record.backdrop_plus_one <= 0)
        return;
    gen[gen_word::text_box_backdrop] = 0;
    load_map_backdrop();
}

TextBox load_with_inserts(int number) {
    TextBox box = LoadTextBox(number);
    for (std::string& line : box.lines)
        line = expand_text_inserts(line, text_box_line_limit);
    return box;
}

// Follows the boxes' "instead" links. Gives nothing when they end in a script, which is then started.
std::optional<LoadedBox> resolve_box(int number) {
    std::set<int> seen;
    for (;;) {
        TextBox box = load_with_inserts(number);
        const int instead = box.instead.value;
        if (!check_tag_condition(box.instead.condition, false) || instead == number)
            return LoadedBox{number, std::move(box)};
        if (instead < 0) {
            start_trigger(-instead, "instead");
            return std::nullopt;
        }
        if (!seen.insert(number).second) {
            debug("start_textbox: the instead boxes of text box {} lead back to it", number);
            return LoadedBox{number, std::move(box)};
        }
        number = instead;
    }
}

void run_opening_effects(const TextBox& box) {
    if (check_tag_condition(box.set_tags_condition, false)) {
        for (const int change : box.set_tags)
            apply_tag_change(change);
    }
    if (box.has_choice)
        menu_sound(gen[gen_word::accept_sound]);
    if (box.backdrop_plus_one > 0)
        set_backdrop(box.backdrop_plus_one);
    if (box.music_plus_one > 0) {
        textbox_state.saved_song = current_song;
        play_song_if_new(box.music_plus_one - 1);
    }
    if (box.sound_plus_one > 0)
        effect_play(box.sound_plus_one - 1);
    if (check_tag_condition(box.menu.condition, false))
        add_menu(box.menu.value);
}

void follow_on(TextBoxEffect next) {
    if (!check_tag_condition(next.condition, false))
        return;
    if (next.value >= 0)
        start_textbox(next.value);
    else
        start_trigger(-next.value, "textbox");
}

void turn_speaker_back() {
    if (!valid_index(npc_slots(), textbox_state.talking_npc) || !textbox_state.saved_facing)
        return;
    NPCInst& npc = npc_instances[textbox_state.talking_npc];
    const NPCType* type = shown_npc_type(npc);
    if (type && type->facing == NPCFacing::face_leader_and_turn_back)
        npc.dir = *textbox_state.saved_facing;
}

// A speaker that the box's effects have sent away stays as it was.
void end_conversation() {
    set_item_tags();
    reload_party_walkabouts();
    update_npc_visibility();
    turn_speaker_back();
    dismiss_textbox();

    // The press that closed the box must not also use the NPC again.
    pollkeys();
    forget_controls();
}

} // namespace

void start_textbox(int box) {
    set_backdrop(0);
    textbox_state.choice_cursor = 0;
    std::optional<LoadedBox> loaded = resolve_box(box);
    if (!loaded) {
        textbox_state.talking_npc = no_npc;
        return;
    }
    ++boxes_opened;
    textbox_state.box = loaded->number;
    textbox_state.record = std::move(loaded->record);
    run_opening_effects(textbox_state.record);

    load_textbox_portrait(textbox_state.record, textbox_state);
    textbox_showing = true;
    textbox_waiting = false;
    textbox_state.revealed_lines = 0;
    build_textbox_slices(textbox_state);
}

void finish_textbox() {
    if (!textbox_showing)
        return;
    // Besides the next box, a door that ends a ride can open one, which would replace the record.
    const TextBox box = textbox_state.record;
    const unsigned opened_before = boxes_opened;

    clear_box_backdrop();
    run_textbox_effects(box, textbox_state.choice_cursor, textbox_state.saved_song);
    follow_on(box.next);
    if (boxes_opened == opened_before)
        end_conversation();
}

void dismiss_textbox() {
    const int saved_song = textbox_state.saved_song; // A later box may be the one to restore it.
    clear_box_backdrop();
    clear_textbox_state();
    textbox_state.saved_song = saved_song;
}

void clear_textbox_state() {
    delete_textbox_slices(textbox_state);
    textbox_state = {};
    textbox_showing = false;
    textbox_waiting = false;
}

bool textbox_awaits_choice() {
    return textbox_waiting && textbox_state.record.has_choice;
}

void update_textbox_reveal() {
    TextBoxState& state = textbox_state;
    state.blink = !state.blink;
    if (state.revealed_lines < last_line) {
        const int line = ++state.revealed_lines;
        if (line > 1 && !trim(state.record.lines[line]).empty())
            menu_sound(gen[gen_word::text_line_sound]);
        textbox_waiting = line == last_line;
    }
    refresh_textbox_slices(state, textbox_waiting);
}
