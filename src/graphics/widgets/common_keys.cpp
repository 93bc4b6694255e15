/*
 * Answers from the current key state alone whether a shared confirm, copy or paste combination
 * applies; nothing is kept between calls.
 */
#include "graphics/widgets/common_keys.h"

#include "graphics/input/keyboard.h"

bool enter_or_space() {
    return pressed(Key::enter) || pressed(Key::space);
}

bool copy_keys_pressed() {
    return (held(Key::ctrl) && (pressed(Key::insert) || pressed(Key::c))) ||
           (held(Key::shift) && held(Key::del));
}

bool paste_keys_pressed() {
    return (held(Key::shift) && pressed(Key::insert)) || (held(Key::ctrl) && pressed(Key::v));
}
