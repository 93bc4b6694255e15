/*
 * Shows and edits long texts in a sliding box, with a frame loop for each of three uses: a plain
 * message, a help text and a text field. Every frame polls the keys, lets the box edit if it is in
 * that state, handles commands once the box takes keys, and then shows the box. The two editing
 * loops share the Changes value, which stays undecided until the player has settled what becomes
 * of the edits. Help screens can nest, since help has a help text of its own.
 */
#include "menus/tools/help_screen.h"

#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/widgets/common_keys.h"
#include "menus/tools/choice_dialog.h"
#include "menus/tools/help_files.h"
#include "menus/tools/sliding_text_box.h"

#include <fmt/core.h>

namespace {

constexpr SlidingTextBox::Look message_look = {.margin = 20, .box_style = 2, .lines = 15};
constexpr SlidingTextBox::Look help_look = {.margin = 4, .box_style = 1, .lines = 18};

// Keys repeat once a frame, which would be too quick for typing at the usual pace.
constexpr int editing_frame_ms = 30;

constexpr std::string_view help_on_help = "helphelp";

// The pace is chosen anew each frame, so it changes as soon as editing starts.
void begin_frame(SlidingTextBox& box) {
    setwait(box.editing() ? editing_frame_ms : SlidingTextBox::frame_ms);
    pollkeys();
}

void line_scroll_keys(SlidingTextBox& box) {
    if (pressed(Key::up))
        box.scroll_by(-1);
    if (pressed(Key::down))
        box.scroll_by(1);
}

void page_scroll_keys(SlidingTextBox& box) {
    // One line less than the box shows, 18 - 1 = 17, so a line of the old page stays in view.
    constexpr int page = help_look.lines - 1;
    if (pressed(Key::page_up))
        box.scroll_by(-page);
    if (pressed(Key::page_down))
        box.scroll_by(page);
    if (pressed(Key::home))
        box.scroll_to(0);
    // The oversized target relies on scroll_to() to clamp it to the last full page.
    if (pressed(Key::end))
        box.scroll_to(int32_max);
}

// The values are those that two_choice_dialog() gives.
enum class Changes { undecided = -1, keep, discard };

// Unchanged text is discarded without a question. Escape at the question gives -1, which is
// undecided, so the caller's loop carries on with the edits intact.
Changes ask_about_changes(std::string_view edited, std::string_view before, std::string_view question) {
    if (edited == before)
        return Changes::discard;
    return static_cast<Changes>(
        two_choice_dialog(question, "Yes", "No", {.escape_value = static_cast<int>(Changes::undecided)}));
}

void start_editing_help(SlidingTextBox& box, std::string_view help_key) {
    // The same search that save_help_text() makes, so a folder that would refuse the text is
    // reported before the player types anything.
    const std::string folder = find_help_folder();
    if (help_file_is_writable(folder, help_key))
        box.start_editing();
    else
        show_text_screen(fmt::format(R"(Your "{}" folder is not writable. Try making a copy of it at "{}")",
                                     folder, path_join(documents_folder, help_folder_name)));
}

void help_keys(SlidingTextBox& box, std::string_view help_key) {
    // This runs after the frame's edit_keys(), so the E that starts editing is not typed into the
    // text.
    if (pressed(Key::e) && !box.editing())
        start_editing_help(box, help_key);
    // The key comparison stops the help on help from opening itself over and over.
    if (held(Key::f1) && help_key != help_on_help)
        help_screen(help_on_help);
    if (!box.editing()) {
        line_scroll_keys(box);
        page_scroll_keys(box);
    }
}

} // namespace

void show_text_screen(std::string_view text) {
    SlidingTextBox box(text, message_look);
    for (;;) {
        begin_frame(box);
        if (box.takes_keys()) {
            if (pressed(Key::escape) || enter_or_space())
                break;
            line_scroll_keys(box);
        }
        box.show_frame();
    }
    box.slide_out();
}

void help_screen(std::string_view help_key) {
    // Kept unchanged as the reference against which the edited text is compared on Escape.
    const std::string loaded = load_help_text(help_key);
    const std::string question = fmt::format("Save changes to help for \"{}\"?", help_key);
    SlidingTextBox box(loaded, help_look);
    keyrepeat_configure();
    // Drops the keystroke that opened the help.
    pollkeys();

    Changes changes = Changes::undecided;
    for (;;) {
        begin_frame(box);
        if (box.editing())
            box.edit_keys();
        if (box.takes_keys()) {
            if (pressed(Key::escape))
                changes = ask_about_changes(box.text(), loaded, question);
            if (changes != Changes::undecided)
                break;
            help_keys(box, help_key);
        }
        box.show_frame();
    }
    // Only an explicit "Yes" writes the file; text that was never changed ends as discard.
    if (changes == Changes::keep)
        save_help_text(help_key, box.text());
    box.slide_out();
}

std::string multiline_edit_dialog(std::string_view text, std::string_view help_key) {
    SlidingTextBox box(text, help_look);
    // Unlike a help screen, this box edits from the start, so no key is needed to begin.
    box.start_editing();
    keyrepeat_configure();
    pollkeys();

    Changes changes = Changes::undecided;
    for (;;) {
        begin_frame(box);
        box.edit_keys();
        if (box.takes_keys()) {
            // The comparison is with the caller's text, which has to stay alive and unchanged
            // until the dialog returns.
            if (pressed(Key::escape))
                changes = ask_about_changes(box.text(), text, "Keep changes to this text?");
            if (changes != Changes::undecided)
                break;
            // Without a help key, F1 does nothing here.
            if (pressed(Key::f1) && !help_key.empty())
                help_screen(help_key);
        }
        box.show_frame();
    }
    box.slide_out();
    return changes == Changes::keep ? box.text() : std::string(text);
}
