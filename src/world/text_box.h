// The dialogue window. It is state that the main loop draws and advances, not a loop of its own.
#pragma once

#include "gamedata/direction.h"
#include "gamedata/text_boxes.h"
#include "graphics/slices/slice.h"

#include <optional>

constexpr int no_text_box = -1;

struct TextBoxState {
    int box = no_text_box;
    TextBox record{};
    int choice_cursor = 0;
    int saved_song = 0; // what played before the box's own music
    int revealed_lines = 0;
    bool blink = false;

    int talking_npc = -1;                    // the instance slot of the NPC whose box this is
    std::optional<Direction> saved_facing{}; // that NPC's direction before it turned to the leader

    SpriteChoice portrait{.picture = no_picture};
    SliceRef slice{}; // owned by the text box layer
};

extern TextBoxState textbox_state;
extern bool textbox_showing;
extern bool textbox_waiting; // every line is out and the player may close the box

// The box may divert to another one, or to a script, in which case nothing opens.
void start_textbox(int box);

// Runs the open box's after-effects, which may be a battle or a shop, then closes it or opens the next.
void finish_textbox();

// Closes the open box without any of its effects.
void dismiss_textbox();

// Forgets everything, for a new game.
void clear_textbox_state();

bool textbox_awaits_choice();

// Shows one more line and makes the chosen answer blink; once for each drawn frame.
void update_textbox_reveal();
