// The keys as they stand in this tick, with key repeat; typed text; waiting for a key.
#pragma once

#include "graphics/input/scancodes.h"

#include <string>

constexpr int default_key_repeat_wait = 8;
constexpr int default_key_repeat_rate = 1;

// In ticks. Change them with keyrepeat_configure().
extern int key_repeat_wait;
extern int key_repeat_rate;

// Reads the keyboard, once a tick, and serves the keys that work everywhere. On a close request it ends the
// program.
void pollkeys();

// The key_bit values of a key: above 0 means held, above 1 newly pressed or repeating. A wait or a rate of 0
// stands for the configured one. A number that is no scancode gives 0.
int keystate(int code, int wait = 0, int rate = 0);

inline int keystate(Key key, int wait = 0, int rate = 0) {
    return keystate(scancode(key), wait, rate);
}
inline bool pressed(Key key) {
    return keystate(key) > 1;
}
inline bool held(Key key) {
    return keystate(key) > 0;
}

// Stricter than held(): a key that was struck and let go within the tick is not down.
inline bool is_down(Key key) {
    return (keystate(key) & key_bit::down) != 0;
}

void keyrepeat_configure(int wait = default_key_repeat_wait, int rate = default_key_repeat_rate);

// Hides a key for the rest of the tick and restarts its repeat delay.
void key_forget(int code);

inline void key_forget(Key key) {
    key_forget(scancode(key));
}

void reset_keyboard();

// After either of these the next pollkeys() ends the program. Backends call the second, from any thread.
void requestquit();
void onwindowclose();

// The characters typed in this tick.
std::string keys_to_text();

// Whether Shift, Ctrl and Alt end a wait.
enum class Modifiers { ignored, counted };

// Waits for a new press and returns its scancode.
int key_waitnew(Modifiers modifiers = Modifiers::counted);

constexpr int first_joystick_button_code = 128;

// Waits for a key or for a button of the first joystick; returns the scancode, or the button's code.
int input_waitany();
