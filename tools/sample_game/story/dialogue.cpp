/*
 * Turns spoken lines into text boxes and chains them into talks, which are known by the number of
 * their first box. The game's list of boxes is the shared state: last_box and offer_choice act on
 * whatever was added last, so they have to come before the next talk is added. unless_tag goes by
 * number and can come later.
 */
#include "sample_game/story/dialogue.h"

#include "foundation/program_end.h"
#include "foundation/strings.h"

namespace sample {
namespace {

constexpr int lines_per_box = 4;
constexpr int line_length = 37;

TextBox box_for(const Line& line) {
    TextBox box{.vertical_position = 35, .shrink = 10, .box_style = speech_style, .opaque = true};
    if (line.speaker.portrait != no_picture) {
        box.lines[0] = std::string(line.speaker.name) + ":";
        box.portrait_type = PortraitType::fixed;
        box.portrait = {line.speaker.portrait};
        box.portrait_position = {6, -55};
        box.portrait_box = true;
    }
    int row = 0;
    for (const std::string& word : split_string(line.text, ' ')) {
        // Counts a space before every word, even the first of a row. After "Wren:", which is
        // already in row 0, a word of up to 31 letters fits: 5 + 1 + 31 = 37. The row moves on
        // only when a word does not fit.
        if (size_of(box.lines[row]) + 1 + size_of(word) > line_length && ++row == lines_per_box)
            quit_with_message("Too long for a text box: " + std::string(line.text), 1);
        box.lines[row] += (box.lines[row].empty() ? "" : " ") + word;
    }
    return box;
}

} // namespace

int add_talk(GameDef& game, const std::vector<Line>& lines) {
    // Box 0 stands for none.
    if (game.text_boxes.empty())
        game.text_boxes.emplace_back();
    const int first = size_of(game.text_boxes);
    for (const Line& line : lines) {
        const int number = add(game.text_boxes, box_for(line));
        if (number > first)
            game.text_boxes[number - 1].next = {always, number};
    }
    return first;
}

TextBox& last_box(GameDef& game) {
    return game.text_boxes.back();
}

int unless_tag(GameDef& game, int talk, int tag, int other_talk) {
    game.text_boxes[talk].instead = {tag, other_talk};
    return talk;
}

void offer_choice(GameDef& game, int tag, const char* yes, const char* no) {
    last_box(game).has_choice = true;
    last_box(game).choices = {{{yes, tag}, {no, -tag}}};
}

script_writer::Expr show_talk(int talk) {
    using namespace script_writer;
    return do_({cmd("showtextbox", talk), cmd("waitfortextbox")});
}

script_writer::Expr say(GameDef& game, const std::vector<Line>& lines) {
    return show_talk(add_talk(game, lines));
}

} // namespace sample
