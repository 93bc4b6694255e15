/*
 * Draws the script debugger's pages and keeps its selection valid. follow_running_scripts fits a
 * DebuggerDisplay to the instances now running, and draw_debugger_view picks the page from it. The
 * trail and locals pages take the five lowest rows and share the screen with the instance list,
 * while globals and strings replace that list. The drawing code indexes script_instances with the
 * selected slot unchecked, so follow_running_scripts has to come first whenever scripts have
 * started or ended.
 */
#include "script/debugger_screen.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "gamedata/command_ids.h"
#include "gamedata/record_names.h"
#include "graphics/font.h"
#include "graphics/pages.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/ui_colors.h"
#include "menus/tools/help_files.h"
#include "script/command_names.h"
#include "script/debugger_trail.h"
#include "script/instance_stack.h"
#include "script/plot_strings.h"
#include "script/script_cache.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr int instance_rows = 15;

// The screen is filled from the bottom up, in rows counted from 0.
constexpr int trail_rows = 5;
// The heading sits on row 5, right above trail rows 0 to 4. The instances take rows 6 to 20, so
// the highest one is at y 11, clear of the memory bars.
constexpr int instance_heading_row = trail_rows;

int row_y(int row) {
    constexpr int bottom_y = 191;
    constexpr int row_height = 9;
    return bottom_y - row_height * row;
}

void print(std::string_view text, int x, int row, int page, int ui_entry = ui_color::text) {
    text_printedged(text, x, row_y(row), ui_colors[ui_entry], page);
}

void print_variable(const std::string& name, int value, int column, int row, int page) {
    constexpr int column_width = 96;
    const std::string label = name + "=";
    const int x = column * column_width;
    print(label, x, row, page);
    print(std::to_string(value), x + glyph_size * size_of(label), row, page, ui_color::description);
}

void draw_trail(int slot, int page) {
    if (!scripts_running())
        return print("Extended script debug mode: no scripts", 0, 0, page, ui_color::description);

    constexpr std::size_t columns = screen_width / glyph_size;
    constexpr std::size_t longest = trail_rows * columns;
    constexpr std::string_view cut_mark = "...";
    std::string trail = script_trail_text(slot);
    // The end of the trail tells what the script is doing now, so the front is cut. A trail 50
    // characters too long loses its first 53 and gains the 3 of the mark, which makes it exactly
    // `longest`.
    if (trail.size() > longest)
        trail.replace(0, trail.size() - longest + cut_mark.size(), cut_mark);
    for (int line = 0; line * columns < trail.size(); ++line)
        print(trail.substr(line * columns, columns), 0, trail_rows - 1 - line, page, ui_color::description);
}

// `locals` counts the arguments too: 5 locals, 2 of them arguments, read "2 arguments and 3 local
// variables:".
std::string locals_heading(const LoadedScript& script) {
    if (script.locals == 0)
        return "Has no variables";
    if (script.arguments == any_argument_count)
        return fmt::format("{} local variables and arguments:", script.locals);
    return fmt::format("{} arguments and {} local variables:", script.arguments,
                       script.locals - script.arguments);
}

void draw_locals(ScriptInstance& instance, int first, int page) {
    // The script may have to be loaded again, so `instance.script` is read only after this
    // succeeds.
    if (!ensure_script_loaded(instance, ScriptUse::uncounted))
        return;
    constexpr int most_shown = 3 * variables_per_row;
    const LoadedScript& script = *instance.script;
    // With 10 locals and `first` at 3, 7 are shown in 3 rows, the heading lands on row 3 and the
    // return value on row 4. The limit of 9 keeps all this within the trail's five rows, below the
    // instance heading. A `first` past the last local shows none.
    const int shown = clamp_int(script.locals - first, 0, most_shown);
    const int rows = (shown + variables_per_row - 1) / variables_per_row;
    for (int i = 0; i < shown; ++i)
        print_variable(local_variable_name(script, first + i), script_heap[instance.frame_base + first + i],
                       i % variables_per_row, rows - 1 - i / variables_per_row, page);

    constexpr std::string_view label = "Return value = ";
    print(locals_heading(script), 0, rows, page);
    print(label, 0, rows + 1, page);
    print(std::to_string(instance.return_value), glyph_size * size_of(label), rows + 1, page,
          ui_color::description);
}

// Reads 60 values from `first` on, so the caller has to keep `first` + 59 within the global
// variables.
void draw_globals(int first, int page) {
    for (int i = 0; i < debugger_listing_rows * variables_per_row; ++i)
        print_variable(std::to_string(first + i), global_vars[first + i], i % variables_per_row,
                       debugger_listing_rows - 1 - i / variables_per_row, page);
    print("Global variables:", 0, debugger_listing_rows, page);
}

void draw_strings(int first, int page) {
    const std::vector<StringListingLine> lines = script_string_listing();
    for (int i = 0; i < debugger_listing_rows && valid_index(lines, first + i); ++i) {
        const StringListingLine& line = lines[first + i];
        const int row = debugger_listing_rows - 1 - i;
        print(line.prefix, 0, row, page);
        text_setcolors(ui_colors[ui_color::text], ui_colors[ui_color::description]);
        text_print(line.text, glyph_size * size_of(line.prefix), row_y(row), page);
    }
    print("Plotstrings:", 0, debugger_listing_rows, page);
}

std::string wait_text(const ScriptInstance& instance) {
    constexpr std::array waits_with_argument = {command_id("wait"), command_id("waitforhero"),
                                                command_id("waitfornpc"), command_id("waitforkey"),
                                                command_id("waitforscancode")};
    const std::string name = script_command_name(instance.node.id);
    const bool has_argument = std::ranges::count(waits_with_argument, instance.node.id) > 0;
    return has_argument ? fmt::format("{}({})", name, instance.wait_argument) : name;
}

// Empty when there is nothing better to show than numbers.
std::string activity_text(int slot) {
    const ScriptInstance& instance = script_instances[slot];
    if (instance.suspended)
        return "Suspended";
    if (instance.state == ScriptState::wait)
        return wait_text(instance);
    // A call node can be current before the call is made, so it counts as calling only with an
    // instance above it. That instance is in the next slot: slot 2 gives "Called #3".
    const bool by_id = instance.node.is_command(command_id("runscriptbyid"));
    if (slot < current_script && (by_id || instance.node.kind == NodeKind::call))
        return fmt::format("Called #{}{}", slot + 1, by_id ? " by ID" : "");
    return "";
}

void draw_instance(int slot, int row, int ui_entry, int page) {
    // These positions match the heading that draw_instance_list prints as one string, so both have
    // to change together.
    constexpr int name_x = 16, depth_x = 160, state_x = 184, kind_x = 232, id_x = 280;
    constexpr int longest_name = 17;
    const ScriptInstance& instance = script_instances[slot];
    const auto column = [&](int x, const auto& value) {
        print(fmt::format("{}", value), x, row, page, ui_entry);
    };
    column(0, slot);
    column(name_x, script_name(instance.id).substr(0, longest_name));
    column(depth_x, instance.depth);
    // The activity text takes the room of the last three columns, hence the early return.
    if (const std::string activity = activity_text(slot); !activity.empty())
        return column(state_x, activity);
    column(state_x, static_cast<int>(instance.state));
    column(kind_x, static_cast<int>(instance.node.kind));
    column(id_x, instance.node.id);
}

void draw_instance_list(const DebuggerDisplay& display, int page) {
    print("# Name           Depth State CmdKn CmdID", 0, instance_heading_row, page);
    // Higher slots are drawn higher up, so a called script stands above its caller. No row is
    // drawn while current_script is below 0.
    for (int i = 0; i < instance_rows && display.first_row + i <= current_script; ++i) {
        const int slot = display.first_row + i;
        draw_instance(slot, instance_heading_row + 1 + i,
                      slot == display.selected ? ui_color::selected_item : ui_color::text, page);
    }
}

} // namespace

// Splits each plotstring after 37 characters or after a line break, whichever comes first; 80
// characters without a break give 37, 37 and 6. The break stays in its line, so that removing the
// line from `rest` skips it as well. An empty string still gets one line, because the loop tests
// at its end.
std::vector<StringListingLine> script_string_listing() {
    constexpr std::size_t prefix_length = 3;
    constexpr std::size_t longest_line = 37;
    std::vector<StringListingLine> lines;
    for (int id = 0; id < plotstring_count; ++id) {
        std::string prefix = fmt::format("{}: ", id).substr(0, prefix_length);
        std::string_view rest = plotstrings[id].text;
        do {
            std::string_view line = rest.substr(0, longest_line);
            if (const std::size_t line_break = line.find('\n'); line_break != std::string_view::npos)
                line = line.substr(0, line_break + 1);
            lines.push_back({prefix, std::string(line)});
            rest.remove_prefix(line.size());
            prefix.assign(prefix_length, ' ');
        } while (!rest.empty());
    }
    return lines;
}

void follow_running_scripts(DebuggerDisplay& display) {
    const int top = max_int(current_script, 0);
    // `last_top` still holds the top of the previous call here, so it must not be updated earlier.
    // A selection on a lower slot stays where it is.
    if (display.selected == display.last_top && top != display.last_top) {
        display.selected = top;
        display.first_local = 0;
    }
    display.last_top = top;
    display.selected = clamp_int(display.selected, 0, top);

    // The minimum leaves no unused rows at the upper end, then the clamp brings the selection into
    // sight. With top and selection at 20 and `first_row` at 0, the last page starts at 6, the
    // minimum is 0 and the clamp raises it to 6, which shows slots 6 to 20.
    const int first_of_last_page = max_int(top - instance_rows + 1, 0);
    display.first_row = clamp_int(min_int(display.first_row, first_of_last_page),
                                  display.selected - instance_rows + 1, display.selected);
}

void draw_script_memory_bars(int page) {
    constexpr int bar_height = 2;
    const auto bar = [page](int y, int used, int capacity, int ui_entry) {
        const int width = round_to_int(static_cast<double>(used) * screen_width / capacity);
        page_rectangle(0, y, width, bar_height, ui_colors[ui_entry], page);
    };
    page_rectangle(0, 0, screen_width, 2 * bar_height, ui_colors[ui_color::background], page);
    bar(0, loaded_script_words(), max_cached_words, ui_color::selected_item);
    // The end of the top instance's frame is taken as the amount of script heap in use. With no
    // scripts there is no top instance to ask.
    bar(bar_height, scripts_running() ? top_instance().frame_end : 0, script_heap_words,
        ui_color::selected_item2);
}

void draw_debugger_view(const DebuggerDisplay& display, int page) {
    switch (display.view) {
    case DebuggerView::trail:
        draw_trail(display.selected, page);
        return draw_instance_list(display, page);
    case DebuggerView::locals:
        if (scripts_running())
            draw_locals(script_instances[display.selected], display.first_local, page);
        return draw_instance_list(display, page);
    case DebuggerView::globals:
        return draw_globals(display.first_global, page);
    case DebuggerView::strings:
        return draw_strings(display.first_string_line, page);
    }
}

void draw_debugger_help(int page) {
    constexpr int columns = 38;
    page_rectangle(3, 3, 314, 192, ui_colors[ui_color::box_background(0)], page);
    text_setcolors(ui_colors[ui_color::text], 0);
    int y = 0;
    for (const std::string& line : split_string(wrap_text(load_help_text("script_debugger"), columns)))
        text_print(line, glyph_size, y += glyph_size, page);
}
