/*
 * Turns the backend's joystick answers into readings, and readings into a calibration record's
 * position and button flags.
 */
#include "graphics/input/joystick.h"

#include "foundation/numbers.h"
#include "graphics/backends/backend_table.h"

JoystickCalibration joystick_calibration;
std::array<bool, 2> joystick_present;

std::optional<JoystickReading> joystick_raw(int joystick) {
    JoystickReading reading;
    int buttons = 0;
    if (!gfx_backend_procs.io_readjoysane(joystick, &buttons, &reading.x, &reading.y))
        return std::nullopt;
    reading.buttons = static_cast<unsigned>(buttons);
    return reading;
}

bool joystick_read(JoystickCalibration& record, int joystick) {
    const std::optional<JoystickReading> reading = joystick_raw(joystick);
    if (!reading)
        return false;
    record.x = reading->x;
    record.y = reading->y;
    // Buttons 2, binary 10, give {false, true}; higher bits are ignored.
    for (int button = 0; button < size_of(record.button_down); ++button)
        record.button_down[button] = (reading->buttons >> button) & 1;
    return true;
}

void detect_joysticks() {
    // Both go into the same record: when both answer, the second one's reading stays. The settings
    // are untouched.
    for (int joystick = 0; joystick < size_of(joystick_present); ++joystick)
        joystick_present[joystick] = joystick_read(joystick_calibration, joystick);
}
