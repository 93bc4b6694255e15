/*
 * Applies one tick of keys in a fixed order: clipboard, cursor movement, erasing, typing. Each
 * step works on the text and cursor that the step before has left, so the cursor must stay between
 * 0 and the text's length throughout. Movement by wrapped lines and by paragraphs is for fields
 * with more than one visible line.
 */
#include "menus/tools/text_editing.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "graphics/input/keyboard.h"
#include "graphics/widgets/common_keys.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::string_view word_breaks = " \n";
constexpr std::string_view line_breaks = "\n";

std::string clipboard;

// The character just left of the cursor is passed over, so that a second press goes further.
int after_previous_break(std::string_view text, int cursor, std::string_view breaks) {
    // In "one two" with the cursor at 7, the search covers "one tw", finds the space at 3 and
    // returns 4. From 4 it covers "one", finds nothing and returns 0.
    const auto found = text.substr(0, max_int(cursor - 1, 0)).find_last_of(breaks);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

int next_break(std::string_view text, int cursor, std::string_view breaks) {
    const auto found = text.find_first_of(breaks, cursor);
    return found == std::string_view::npos ? size_of(text) : static_cast<int>(found);
}

void clipboard_keys(std::string& text, int max_length) {
    if (copy_keys_pressed())
        clipboard = text;
    // Pasting replaces the whole text, just as copying takes all of it, since there is no
    // selection.
    if (paste_keys_pressed())
        text = clipboard.substr(0, max_int(max_length, 0));
}

void character_keys(std::string_view text, int& cursor) {
    if (pressed(Key::left))
        cursor = max_int(cursor - 1, 0);
    if (pressed(Key::right))
        cursor = min_int(cursor + 1, size_of(text));
}

void word_keys(std::string_view text, int& cursor) {
    if (pressed(Key::left))
        cursor = after_previous_break(text, cursor, word_breaks);
    if (pressed(Key::right))
        cursor = min_int(next_break(text, cursor, word_breaks) + 1, size_of(text));
    if (pressed(Key::home))
        cursor = 0;
    if (pressed(Key::end))
        cursor = size_of(text);
}

int lines_to_move(int visible_lines) {
    // Two lines of the old page stay in view: with 10 visible lines a page is 8.
    const int page = visible_lines - 2;
    return (pressed(Key::down) - pressed(Key::up)) + page * (pressed(Key::page_down) - pressed(Key::page_up));
}

// Returns the wrapped line that the cursor ends up on.
int line_keys(std::string_view text, int& cursor, const TextField& field) {
    const std::vector<std::string> lines = split_string(wrap_text(text, field.wrap_width));
    const int last_line = size_of(lines) - 1;
    int line = 0;
    int column = cursor;
    while (line < last_line && column > size_of(lines[line]))
        column -= size_of(lines[line++]) + 1;

    line = clamp_int(line + lines_to_move(field.visible_lines), 0, last_line);
    cursor = min_int(column, size_of(lines[line]));
    for (int above = 0; above < line; ++above)
        cursor += size_of(lines[above]) + 1;

    // Wrapping adds a break to a word that is too long, so the lines can add up to more than the text.
    cursor = min_int(cursor, size_of(text));
    return line;
}

// These follow the text's own line feeds, not the wrapping.
void paragraph_keys(std::string_view text, int& cursor) {
    if (pressed(Key::home))
        cursor = after_previous_break(text, cursor, line_breaks);
    if (pressed(Key::end))
        cursor = next_break(text, cursor, line_breaks);
}

void erasing_keys(std::string& text, int& cursor) {
    if (pressed(Key::backspace) && cursor > 0)
        text.erase(--cursor, 1);
    // With the cursor at the very end this erases nothing; a cursor beyond the end would make
    // erase throw.
    if (pressed(Key::del))
        text.erase(cursor, 1);
}

std::string typed_text(const TextField& field) {
    if (pressed(Key::space) && held(Key::ctrl))
        return {};
    if (pressed(Key::enter))
        return field.visible_lines > 1 ? "\n" : "";
    return keys_to_text();
}

} // namespace

int text_edit_keys(std::string& text, int& cursor, const TextField& field) {
    clipboard_keys(text, field.max_length);
    // A paste may have left the text shorter than the cursor's place, so this must follow the
    // clipboard keys.
    if (cursor < 0 || cursor > size_of(text))
        cursor = size_of(text);

    if (held(Key::ctrl))
        word_keys(text, cursor);
    else
        character_keys(text, cursor);

    int line = 0;
    if (field.visible_lines > 1) {
        line = line_keys(text, cursor, field);
        if (!held(Key::ctrl))
            paragraph_keys(text, cursor);
    }

    erasing_keys(text, cursor);
    // Measured after erasing, so that a full text can lose a character and take a new one in the
    // same tick. A text already over the limit gets no room, but is not cut.
    const int room = max_int(field.max_length - size_of(text), 0);
    const std::string typed = typed_text(field).substr(0, room);
    text.insert(cursor, typed);
    cursor += size_of(typed);
    return line;
}
