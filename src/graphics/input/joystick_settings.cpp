/*
 * Loads and saves the joystick settings as KEY=value lines. One table, file_settings, pairs each
 * key with a member of JoystickSettings, so reading and writing go through the same list. Reading
 * changes joystick_calibration.settings line by line: a setting whose key is missing keeps its
 * value, and of two lines with the same key the later one counts.
 */
#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/os_services.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "graphics/frame_timing.h"
#include "graphics/hooks.h"
#include "graphics/input/joystick.h"

std::string joystick_settings_folder;

namespace {

constexpr int most_lines = 100;
constexpr int longest_value = 32;

struct Setting {
    std::string_view key;
    int JoystickSettings::*value;
    // The default limits leave a value unclamped, as for the thresholds.
    int lowest = int32_min;
    int highest = int32_max;
};

// In the order in which they are written.
constexpr std::array<Setting, 6> file_settings = {{
    {"UPTHRESH", &JoystickSettings::up_threshold},
    {"DOWNTHRESH", &JoystickSettings::down_threshold},
    {"LEFTTHRESH", &JoystickSettings::left_threshold},
    {"RIGHTTHRESH", &JoystickSettings::right_threshold},
    {.key = "USEBUTTON", .value = &JoystickSettings::use_button, .lowest = 0, .highest = 1},
    {.key = "MENUBUTTON", .value = &JoystickSettings::menu_button, .lowest = 0, .highest = 1},
}};

std::string settings_file() {
    return path_join(joystick_settings_folder.empty() ? program_folder() : joystick_settings_folder,
                     "joyset.ini");
}

void apply_line(std::string_view line) {
    for (const Setting& setting : file_settings) {
        if (const std::optional<std::string> text = read_ini_value(line, setting.key)) {
            // USEBUTTON=7 becomes 1, which keeps button numbers valid as indexes into button_down.
            joystick_calibration.settings.*setting.value =
                clamp_int(string_to_int(*text, 0), setting.lowest, setting.highest);
        }
    }
}

} // namespace

std::optional<std::string> read_ini_value(std::string_view line, std::string_view key) {
    // The equals sign must follow the key directly: "usebutton= 1" gives "1", while "USEBUTTON =1"
    // does not match.
    const std::string start = std::string(key) + '=';
    if (to_upper(line.substr(0, start.size())) != start)
        return std::nullopt;
    // The cut comes before the trim, so leading spaces count towards the 32 characters.
    return to_upper(trim(line.substr(start.size(), longest_value)));
}

void read_joystick_settings() {
    const std::optional<std::string> text = read_whole_file(settings_file());
    // Without a readable file the settings stay as they are and the joystick is not enabled here.
    if (!text)
        return;
    const std::vector<std::string> lines = split_lines(*text);
    for (int line = 0; line < min_int(size_of(lines), most_lines); ++line)
        apply_line(lines[line]);
    setwait(tick_ms);
    dowait();
    graphics_hooks.enable_joystick();
}

void write_joystick_settings() {
    std::string text = "#Joystick/gamepad configuration\r\n";
    for (const Setting& setting : file_settings)
        text += fmt::format("{}={}\r\n", setting.key, joystick_calibration.settings.*setting.value);
    // A failure is logged, and the settings still hold for this run.
    write_whole_file(settings_file(), text, FileLife::lasting);
}
