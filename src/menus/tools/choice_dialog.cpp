/*
 * Asks a question by taking over the screen in a frame loop of its own until an answer is picked
 * or Escape is pressed. The question is wrapped once, and both its box and the answer menu are
 * placed from the growth that its line count causes, so they keep clear of each other. Each frame
 * starts from a copy of the page as it was on entry. The two-answer and yes/no forms are thin
 * layers over the general dialog.
 */
#include "menus/tools/choice_dialog.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/common_keys.h"
#include "graphics/widgets/list_keys.h"
#include "menus/tools/help_screen.h"
#include "world/menu_drawing.h"
#include "world/menu_items.h"

#include <array>

namespace {

constexpr int question_columns = 37;
constexpr int line_height = 10;

// The question's box grows equally upward and downward with each further line.
int half_growth(std::string_view wrapped_question) {
    // Three lines give (3 - 1) * 10 / 2 = 10 pixels each way, and a single line gives 0.
    return (size_of(split_string(wrapped_question)) - 1) * line_height / 2;
}

MenuData answer_menu(std::span<const std::string> answers, std::string_view wrapped_question) {
    constexpr int top_from_centre = -20;
    MenuData menu{.max_rows = 10,
                  .offset_y = top_from_centre + half_growth(wrapped_question),
                  .anchor_y = MenuAnchor::start};
    // Items go in unsorted and unfiltered, because the cursor position is later returned as the
    // index of the answer.
    for (const std::string& answer : answers)
        menu_append_item(menu, answer);
    return menu;
}

void draw_question(std::string_view wrapped_question) {
    constexpr int middle = screen_width / 2;
    constexpr int box_y = 70;
    constexpr int text_y = 65;
    constexpr int box_margins = 16;
    constexpr int box_style = 2;
    // With three lines the growth is 10: the box is 2 * 10 + 16 = 36 pixels high around y 70, and
    // the text starts at 65 - 10 = 55.
    const int growth = half_growth(wrapped_question);
    centerbox(middle, box_y, longest_line_width(wrapped_question) + box_margins, 2 * growth + box_margins,
              box_style, vpage);

    int y = text_y - growth;
    for (const std::string& line : split_string(wrapped_question)) {
        text_printedged(line, centered_text_x(line, middle), y, ui_colors[ui_color::menu_item], vpage);
        y += line_height;
    }
}

} // namespace

int choice_dialog(std::string_view question, std::span<const std::string> answers,
                  const ChoiceOptions& options) {
    const std::string wrapped = wrap_text(question, question_columns);
    MenuData menu = answer_menu(answers, wrapped);
    MenuCursorState cursor{.active = true, .pt = options.default_answer};
    menu_init_cursor(cursor, menu);
    const bool has_help = !options.help_key.empty();
    const ScopedPage backdrop(page_clone(vpage));
    // Uses up the keystroke that opened the dialog, which could otherwise answer it at once.
    pollkeys();

    int result = options.escape_value;
    for (;;) {
        setwait(default_tick_ms);
        pollkeys();
        if (pressed(Key::escape))
            break;
        if (pressed(Key::f1) && has_help)
            help_screen(options.help_key);
        if (enter_or_space()) {
            result = cursor.pt;
            break;
        }
        list_cursor_keys_state(cursor);

        // Restoring the page each frame also wipes out whatever the help screen drew.
        page_copy(backdrop.number(), vpage);
        draw_question(wrapped);
        draw_menu_data(menu, cursor, vpage);
        if (has_help)
            text_printedged("F1 Help", 0, screen_height - line_height, ui_colors[ui_color::menu_item], vpage);
        page_present(vpage);
        dowait();
    }
    // Keeps the key that closed the dialog from reaching the caller.
    pollkeys();
    return result;
}

int two_choice_dialog(std::string_view question, std::string_view first, std::string_view second,
                      const ChoiceOptions& options) {
    // The temporary array lives until the call returns, so the span stays valid for the whole
    // dialog.
    return choice_dialog(question, std::array{std::string(first), std::string(second)}, options);
}

bool yes_no_dialog(std::string_view question, const ChoiceOptions& options) {
    // The default escape value of -1 counts as "No"; an escape value of 0 would make Escape mean
    // "Yes".
    return two_choice_dialog(question, "Yes", "No", options) == 0;
}
