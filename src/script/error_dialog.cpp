/*
 * Shows a script error with its call chain and a menu, and returns the chosen answer.
 * run_script_error_dialog has make_dialog lay out text and menu, ask polls keys and redraws until
 * there is a choice, and a wish to exit or debug is carried out before the answer goes back. The
 * count in OpenDialog ties nested runs together: the object is made before the menu and lives
 * until the debugger has returned, so a dialog opened from in there finds a count above 1 and
 * offers no debugger.
 */
#include "script/error_dialog.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/record_names.h"
#include "graphics/frame_timing.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/screen_palette.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "graphics/widgets/boxes.h"
#include "graphics/widgets/common_keys.h"
#include "graphics/widgets/list_keys.h"
#include "script/debugger.h"
#include "script/errors.h"
#include "script/instance_stack.h"
#include "world/menu_drawing.h"
#include "world/menu_items.h"
#include "world/shutdown.h"

#include <fmt/core.h>

namespace {

constexpr int text_columns = 38;
constexpr int line_height = 10;

// The debugger can meet errors of its own while a dialog waits for it.
class OpenDialog {
public:
    OpenDialog() { ++count; }
    ~OpenDialog() { --count; }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;

    static inline int count = 0;
};

struct Dialog {
    int level = 0;
    std::vector<std::string> lines{};
    MenuData menu{};
    MenuCursorState cursor{};

    ErrorAnswer choice() const { return ErrorAnswer{cursor.pt}; }
};

// Suspended scripts were started by other triggers, and are no callers.
std::string call_chain() {
    constexpr std::size_t longest = 150;
    std::string chain = script_name(top_instance().id);
    // Walks down from the slot below the top and puts each name in front, as in "main -> greet". A
    // chain over 150 characters keeps its end, which names the current script.
    for (int slot = current_script - 1; slot >= 0 && !script_instances[slot].suspended; --slot)
        chain.insert(0, script_name(script_instances[slot].id) + " -> ");
    return chain.size() > longest ? " ..." + chain.substr(chain.size() - longest) : chain;
}

std::string full_text(std::string_view text, int level) {
    const std::string_view preface =
        level >= error_level::engine_fault     ? "PLEASE REPORT THIS POSSIBLE ENGINE BUG\n"
        : level == error_level::corrupt_script ? "Script data may be corrupt or unsupported:\n"
                                               : "";
    const std::string scripts = scripts_running() ? "  Call chain (current script last):\n" + call_chain()
                                                  : "Funny... no scripts running!";
    return fmt::format("{}{}\n\n{}", preface, text, scripts);
}

Dialog make_dialog(std::string_view text, int level) {
    Dialog dialog{.level = level, .lines = split_string(wrap_text(full_text(text, level), text_columns))};
    MenuData& menu = dialog.menu;
    // Each line of text pushes the menu down by the same 10 pixels that draw gives it: 8 lines
    // make an offset of 18.
    menu.offset_y = line_height * size_of(dialog.lines) - 62;
    menu.anchor_y = MenuAnchor::start;
    menu.border = -4;
    // These have to be appended in the order of ErrorAnswer, because choice() casts the cursor's
    // position to it.
    menu_append_item(menu, "Ignore");
    menu_append_item(menu, "Don't display any more script errors");
    menu_append_item(menu, fmt::format("Set error suppression level to {}", level));
    menu_append_item(menu, "Suppress errors from this source");
    menu_append_item(menu, "Exit game (without saving)");
    if (OpenDialog::count == 1) {
        const bool debugging = debugger_mode != debugger_off;
        const int item = menu_append_item(menu, debugging ? "Return to debugger" : "Enter debugger");
        // The cursor starts on the debugger's item if the debugger is on already, otherwise on
        // "Ignore".
        dialog.cursor.pt = debugging ? item : 0;
    }
    dialog.cursor.active = true;
    menu_init_cursor(dialog.cursor, menu);
    return dialog;
}

void draw_title(int level) {
    const auto print = [](std::string_view title, int x) { text_print(title, x, 7, vpage); };
    // The levels are tested from the highest down, so each branch gets only what the ones before
    // it left.
    if (level >= error_level::engine_fault)
        print("Impossible error/engine bug!", 48);
    else if (level >= error_level::bad_argument)
        print("Script Error!", 108);
    else if (level >= error_level::warning)
        print("Script Warning", 104);
    else
        print("Script Diagnostic", 92);
}

void draw(Dialog& dialog) {
    constexpr int title_box_style = 3;
    page_fill(vpage);
    centerbox(screen_width / 2, 12, 310, 15, title_box_style, vpage);
    text_setcolors(ui_colors[ui_color::text], 0);
    draw_title(dialog.level);
    for (int line = 0; line < size_of(dialog.lines); ++line)
        text_print(dialog.lines[line], 8, 25 + line_height * line, vpage);
    draw_menu_data(dialog.menu, dialog.cursor, vpage);
    if (dialog.choice() == ErrorAnswer::debugger) {
        text_setcolors(ui_colors[ui_color::selected_item], 0);
        text_print("The debugger is a usability train-wreck!", 0, 184, vpage);
        text_print("Press F1 inside the debugger to see help", 0, 192, vpage);
    }
}

ErrorAnswer ask(Dialog dialog) {
    masterpal_set(master_palette); // The screen may be faded out.
    // Takes in the keys struck before the dialog came up, so that they do not answer it on the
    // first pass of the loop.
    pollkeys();
    for (;;) {
        setwait(default_tick_ms);
        pollkeys();
        // Escape ignores the error wherever the cursor is.
        if (pressed(Key::escape))
            return ErrorAnswer::ignore;
        if (enter_or_space())
            return dialog.choice();
        list_cursor_keys_state(dialog.cursor);
        draw(dialog);
        page_present(vpage);
        dowait();
    }
}

} // namespace

ErrorAnswer run_script_error_dialog(std::string_view text, int level) {
    const OpenDialog open;
    const ErrorAnswer answer = ask(make_dialog(text, level));
    if (answer == ErrorAnswer::exit_game)
        shut_down_program(ExitFade::none, 0);
    if (answer == ErrorAnswer::debugger) {
        // This plain assignment also clears any step bits, so the debugger opens with none set.
        debugger_mode = debugger_full;
        show_script_debugger(DebuggerCall::interactive);
    }
    // Takes in the key that answered the dialog, so that it does not act on whatever runs next.
    pollkeys();
    return answer;
}
