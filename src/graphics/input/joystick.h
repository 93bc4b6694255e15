// Joysticks: reading them, their settings in "joyset.ini", and the calibration screen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct JoystickReading {
    unsigned buttons = 0; // Bit 0 is the first button.
    int x = 0;            // From about -100 (left, up) to 100.
    int y = 0;
};

// The stick points in a direction once it is past that threshold. Buttons are 0 (the first) or 1.
struct JoystickSettings {
    int up_threshold = -50;
    int down_threshold = 50;
    int left_threshold = -50;
    int right_threshold = 50;
    int use_button = 0;
    int menu_button = 1;

    bool operator==(const JoystickSettings&) const = default;
};

struct JoystickCalibration {
    // The last reading.
    int x = 0;
    int y = 0;
    std::array<bool, 2> button_down = {};

    JoystickSettings settings;
};

extern JoystickCalibration joystick_calibration;

// Whether each of the two joysticks that can drive the controls answered when it was last read.
extern std::array<bool, 2> joystick_present;

// Nothing when there is no such joystick.
std::optional<JoystickReading> joystick_raw(int joystick);

// Stores a reading in the record; false, with the record unchanged, when there is no such joystick.
bool joystick_read(JoystickCalibration& record, int joystick);

// Reads both joysticks into joystick_calibration and notes which are present.
void detect_joysticks();

void calibrate_joystick();

// Where "joyset.ini" lies; empty for the program's folder.
extern std::string joystick_settings_folder;

// When the file exists this also enables the joystick, and takes one tick.
void read_joystick_settings();
void write_joystick_settings();

// The value, in upper case, when the line sets the upper-case key.
std::optional<std::string> read_ini_value(std::string_view line, std::string_view key);
