// Text boxes from plain sentences.
#pragma once

#include "game_builder/script_writer.h"
#include "sample_game/catalog.h"

namespace sample {

struct Speaker {
    std::string_view name;
    int portrait = no_picture;
};

constexpr Speaker narrator{}, wren{"Wren", portrait::wren}, puddock{"Puddock", portrait::puddock},
    gran{"Gran", portrait::gran}, perch{"Perch", portrait::perch}, odo{"Odo", portrait::odo},
    marta{"Marta", portrait::marta}, pip{"Pip", portrait::pip}, vesper{"Vesper", portrait::vesper};

// What fits one box: four lines, once it is wrapped.
struct Line {
    Speaker speaker;
    std::string_view text;
};

// Adds a box for each line, each leading to the next, and returns the number of the first.
int add_talk(GameDef& game, const std::vector<Line>& lines);

// The box that was added last, to give it effects.
TextBox& last_box(GameDef& game);

// While the tag is set, the other talk takes this one's place. Returns the first.
int unless_tag(GameDef& game, int talk, int tag, int other_talk);

// Lets the last box ask a question, whose first answer sets the tag and whose second clears it.
void offer_choice(GameDef& game, int tag, const char* yes, const char* no);

// For scripts: shows a talk, and waits until it is over.
script_writer::Expr show_talk(int talk);
script_writer::Expr say(GameDef& game, const std::vector<Line>& lines);

} // namespace sample
