// Random keys, mouse moves and clicks, as a cat on the keyboard would give them: some tapped, some held for a
// while, a few at once. The same seed gives the same paws.
#pragma once

#include "graphics/input/scancodes.h"
#include "support/fake_backend.h"

#include <random>
#include <vector>

namespace cat_detail {

// The keys that a player reaches for, each as often as it appears here, and the rest of the keyboard now and
// then. Walking and confirming come first, so that the game gets somewhere.
inline const std::vector<Key>& favourite_keys() {
    static const std::vector<Key> keys = [] {
        std::vector<Key> list = {Key::up,      Key::up,        Key::down,  Key::down,   Key::left,
                                 Key::left,    Key::right,     Key::right, Key::enter,  Key::enter,
                                 Key::enter,   Key::space,     Key::ctrl,  Key::escape, Key::alt,
                                 Key::page_up, Key::page_down, Key::home,  Key::end,    Key::shift,
                                 Key::tab,     Key::backspace};
        for (int key = scancode(Key::f1); key <= scancode(Key::f10); ++key)
            list.push_back(static_cast<Key>(key));
        list.insert(list.end(), {Key::f11, Key::f12, Key::num_lock, Key::scroll_lock, Key::keypad_plus,
                                 Key::keypad_minus, Key::equals, Key::minus, Key::backquote});
        return list;
    }();
    return keys;
}

} // namespace cat_detail

class Cat {
public:
    explicit Cat(int seed) : random_(static_cast<unsigned>(seed)) {}

    // Presses, holds and lets go of keys for one frame.
    void paw() {
        if (chance(30) && !held_.empty()) {
            const std::size_t which = below(held_.size());
            release_key(held_[which]);
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(which));
        }
        if (chance(10)) {
            const Key key = chance(90)
                                ? cat_detail::favourite_keys()[below(cat_detail::favourite_keys().size())]
                                : static_cast<Key>(1 + below(scancode(Key::pause)));
            if (chance(60)) {
                tap_key(key);
            } else if (held_.size() < 3) {
                hold_key(key);
                held_.push_back(key);
            }
        }
        if (chance(2))
            move_mouse(static_cast<int>(below(320)), static_cast<int>(below(200)));
        if (chance(1))
            click_mouse(1 << below(3));
    }

    void let_go() {
        for (const Key key : held_)
            release_key(key);
        held_.clear();
    }

private:
    bool chance(int percent_of_frames) { return below(100) < static_cast<std::size_t>(percent_of_frames); }
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    std::mt19937 random_;
    std::vector<Key> held_;
};
