/*
 * Draws the script debugger and carries out its keys. Each call takes one of three paths: memory
 * bars alone when the mode is below full, a single picture when called from drawing, or otherwise
 * a loop that blocks on the keyboard. The selected script, the view and the scroll positions live
 * in one shared display and last from call to call. debugger_mode holds the mode together with the
 * bits of a pending step, so a step key ends the loop and lets the scripts run on.
 */
#include "script/debugger.h"

#include "foundation/numbers.h"
#include "graphics/input/keyboard.h"
#include "graphics/pages.h"
#include "graphics/screen_palette.h"
#include "script/debugger_screen.h"
#include "script/debugger_steps.h"
#include "script/instance_stack.h"

#include <utility>

namespace {

DebuggerDisplay display;

// Masks off the step bits, so that the mode can be compared while a step is pending.
int shown_mode() {
    return debugger_mode & debugger_bit::mode;
}

void select_instance(int step) {
    // The inner max_int keeps the upper limit at 0 when current_script is negative, so the
    // selection never drops below 0.
    display.selected = clamp_int(display.selected + step, 0, max_int(current_script, 0));
    // Another script may have fewer locals, so the old scroll position could lie past its end.
    display.first_local = 0;
}

void scroll_view(int direction) {
    const auto scroll = [direction](int& position, int step, int last) {
        // A list shorter than its page makes last negative: 5 locals less 8 give -3, which is
        // raised to 0, and the view stays at the top.
        position = clamp_int(position + direction * step, 0, max_int(last, 0));
    };
    const ScriptInstance& selected = script_instances[display.selected];
    constexpr int locals_on_last_page = 8;
    constexpr int global_rows_per_step = 7;
    switch (display.view) {
    case DebuggerView::trail:
        return;
    case DebuggerView::locals:
        return scroll(display.first_local, variables_per_row,
                      selected.frame_end - selected.frame_base - locals_on_last_page);
    case DebuggerView::globals:
        // The last position is a screenful before the end, so that scrolling stops with the
        // listing still full.
        return scroll(display.first_global, global_rows_per_step * variables_per_row,
                      global_var_count - debugger_listing_rows * variables_per_row);
    case DebuggerView::strings:
        return scroll(display.first_string_line, 1, size_of(script_string_listing()) - debugger_listing_rows);
    }
}

void show_next_view() {
    // Relies on the views having consecutive values, with trail first and strings last. A view
    // added after strings would never be reached.
    display.view = display.view == DebuggerView::strings ? DebuggerView::trail
                                                         : DebuggerView{static_cast<int>(display.view) + 1};
}

void show_help() {
    draw_debugger_help(vpage);
    page_present(vpage);
    // The key that closes the help is used up here and not obeyed as a command.
    key_waitnew();
}

void obey(Key key) {
    switch (key) {
    case Key::escape:
    case Key::f10:
        debugger_mode = debugger_off;
        // Drops the press that closed the debugger, so that it is not read again afterwards.
        return key_forget(key);
    case Key::p:
        // Leaving full mode makes the condition of the loop in take_keys false, so this key also
        // lets the game go on.
        debugger_mode = shown_mode() == debugger_full ? debugger_over_map : debugger_full;
        return;
    case Key::f1:
        return show_help();
    case Key::v:
        return show_next_view();
    case Key::page_up:
        return select_instance(1);
    case Key::page_down:
        return select_instance(-1);
    case Key::minus:
    case Key::keypad_minus:
        return scroll_view(-1);
    case Key::equals:
    case Key::keypad_plus:
        return scroll_view(1);
    case Key::s:
        return begin_debugger_step(StepMode::into, display.selected);
    case Key::f:
        return begin_debugger_step(StepMode::over, display.selected);
    case Key::u:
        return begin_debugger_step(StepMode::out, display.selected);
    case Key::w:
        return begin_debugger_step(StepMode::to_selected, display.selected);
    case Key::n:
        return begin_debugger_step(StepMode::other_script, display.selected);
    default:
        return;
    }
}

void draw_on_visible_page() {
    if (shown_mode() == debugger_full)
        page_fill(vpage);
    else
        page_copy(dpage, vpage);
    // Comes before the drawing because it may change the display that the view is drawn from.
    follow_running_scripts(display);
    draw_script_memory_bars(vpage);
    draw_debugger_view(display, vpage);
}

// A step key adds bits to the mode, and so ends this too.
void take_keys() {
    // Step bits left from the last step would make the mode differ from debugger_full, and the
    // loop would end after a single key.
    end_debugger_step();
    do {
        draw_on_visible_page();
        masterpal_set(master_palette);
        page_present(vpage);
        obey(Key{key_waitnew()});
    } while (debugger_mode == debugger_full);
}

} // namespace

void show_script_debugger(DebuggerCall call) {
    if (shown_mode() < debugger_full) {
        end_debugger_step();
        draw_script_memory_bars(call == DebuggerCall::from_drawing ? dpage : vpage);
    } else if (call == DebuggerCall::from_drawing) {
        draw_on_visible_page();
        // The picture was made on vpage, so the pages trade places to put it where the main loop
        // will look.
        std::swap(vpage, dpage); // The main loop shows the draw page next.
    } else {
        take_keys();
    }
    // Runs after all three paths, so the topmost script is loaded when control returns to the
    // caller.
    if (scripts_running())
        ensure_script_loaded(top_instance(), ScriptUse::uncounted);
}
