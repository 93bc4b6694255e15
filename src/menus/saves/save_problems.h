// Log lines about what is wrong inside a saved game.
#pragma once

#include <string_view>

// The slot that is being read or written, or -1. It only labels the reports.
extern int current_save_slot;

class ScopedSaveSlot {
public:
    explicit ScopedSaveSlot(int slot) : previous_(current_save_slot) { current_save_slot = slot; }
    ~ScopedSaveSlot() { current_save_slot = previous_; }
    ScopedSaveSlot(const ScopedSaveSlot&) = delete;
    ScopedSaveSlot& operator=(const ScopedSaveSlot&) = delete;

private:
    int previous_;
};

void rsav_error(std::string_view message);

// "invalid equip slot 7"
void rsav_error(std::string_view message, int number);
