// The two stacks of plain numbers: the script interpreter's and the battle animation's.
#pragma once

#include <vector>

// A growable run of ints. Its user reserves room, writes at the cursor and advances it.
struct IntBuffer {
    int* cursor = nullptr;
    int* start = nullptr;
    int capacity = -1;
    std::vector<int> storage;
};

void intbuf_init(IntBuffer& buffer);
void intbuf_free(IntBuffer& buffer);

// Makes room for n more values; `start` and `cursor` may move.
void intbuf_reserve(IntBuffer& buffer, int n);

// The global stack packs 16- and 32-bit values and does not remember which was which.
void stack_create();
void stack_destroy();
void stack_push16(int value);
void stack_push32(int value);

// Popping more than the stack holds is logged and gives 0.
int stack_pop16();
int stack_pop32();

int stack_size_bytes();

// Index -1 is the last 32-bit value pushed; outside the stack the result is 0.
int stack_read32(int index);
