/*
 * Runs a loop of its own in which the leader walks between two answers, Yes on the left and No on
 * the right. One signed offset from the middle carries the answer: its size tells whether one is
 * given, its sign which one, and the drawing takes the sprite's place and the highlight from it.
 * Each pass reads the input and tests for an end before it walks and draws, so an answer rests on
 * the position last shown.
 */
#include "world/quit_prompt.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/direction.h"
#include "gamedata/global_texts.h"
#include "graphics/font.h"
#include "graphics/frame_blit.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/input/player_controls.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/fades.h"
#include "world/game_lifecycle.h"
#include "world/hero_movement.h"
#include "world/map_drawing.h"
#include "world/play_time.h"
#include "world/walker_drawing.h"

#include <cstdlib>

namespace {

// In pixels from the middle. Past the first mark an answer can be confirmed; past the second it is given.
constexpr int answer_offered = 20;
constexpr int answer_reached = 50;
constexpr int walking_speed = 5;

struct QuitPrompt {
    int offset = 0; // toward "No"
    Direction facing = Direction::down;
    int blink = 0;
};

// A mark must be passed, not just met. At 5 pixels a frame, walking alone answers after 11 steps,
// at 55, while the use key answers from 25 on.
bool answered(const QuitPrompt& prompt) {
    return std::abs(prompt.offset) > (pressed(Control::use) ? answer_offered : answer_reached);
}

// With both keys held the steps cancel out and the leader faces right.
void walk(QuitPrompt& prompt) {
    if (held(Control::left)) {
        prompt.offset -= walking_speed;
        prompt.facing = Direction::left;
    }
    if (held(Control::right)) {
        prompt.offset += walking_speed;
        prompt.facing = Direction::right;
    }
}

void draw(const QuitPrompt& prompt, int page) {
    constexpr int middle = screen_width / 2;
    constexpr int answers_y = 96;
    const auto answer_color = [&](bool offered) {
        // The blink is 0 or 1, so the offered answer flickers between two neighboring colors.
        return ui_colors[offered ? ui_color::selected_item + prompt.blink : ui_color::menu_item];
    };
    const std::string question = global_text(Text::quit_playing);
    const std::string no = global_text(Text::quit_no);

    centerbox(middle, 95, 200, 42, box_style_count, page);
    draw_sprite(party_walkabouts[leader], walkabout_frame(prompt.facing, hero_walkframe[leader]),
                150 + prompt.offset, 90, page);
    text_printedged(question, centered_text_x(question, middle), 80, ui_colors[ui_color::text], page);
    text_printedged(global_text(Text::quit_yes), 70, answers_y, answer_color(prompt.offset < -answer_offered),
                    page);
    // Taking off the text's width makes the word end at x 256, whatever its length.
    text_printedged(no, 256 - glyph_size * size_of(no), answers_y,
                    answer_color(prompt.offset > answer_offered), page);
}

} // namespace

void confirm_quit() {
    const ScopedPage view(center_view_page());
    QuitPrompt prompt;
    for (;;) {
        setwait(tick_ms);
        pollkeys();
        tick_play_time();
        read_player_controls();
        prompt.blink ^= 1;
        hero_walkframe[leader] = next_walk_frame(hero_walkframe[leader]);

        // Tested before the answers, so the menu key cancels even when the leader has walked far
        // enough.
        if (pressed(Control::menu)) {
            quit_request = QuitRequest::none;
            break;
        }
        if (answered(prompt)) {
            if (prompt.offset < 0) {
                quit_request = QuitRequest::quit;
                screen_fadeout();
            }
            break;
        }
        walk(prompt);
        draw(prompt, view.number());
        page_present(vpage);
        dowait();
    }
    // Keeps the press that ended the prompt from acting again in the caller's loop.
    pollkeys();
    forget_controls();
}
