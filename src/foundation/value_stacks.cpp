/*
 * Keeps two separate stores. An IntBuffer belongs to its caller, who writes through raw pointers
 * and so must reserve room first. The global stack is one byte string shared by all callers, with
 * its top at the end, so pushes append and pops cut bytes off.
 */
#include "foundation/value_stacks.h"

#include "foundation/debug_log.h"
#include "foundation/little_endian.h"
#include "foundation/numbers.h"

#include <string>

namespace {

constexpr int intbuf_first_capacity = 508;
constexpr int intbuf_spare_slots = 4;
constexpr int intbuf_growth = 512;
constexpr int intbuf_double_growth_above = 2048;

constexpr int stack_first_capacity = 32768;

std::string global_stack;

// Resizing can move the storage, so the cursor is carried over as an offset. The spare slots are
// allocated but not counted in the capacity.
void set_capacity(IntBuffer& buffer, int capacity) {
    const auto used = buffer.cursor - buffer.start;
    buffer.storage.resize(capacity + intbuf_spare_slots);
    buffer.start = buffer.storage.data();
    buffer.cursor = buffer.start + used;
    buffer.capacity = capacity;
}

// An underflow leaves the stack as it was: popping 4 bytes when 2 are held gives 0 and keeps those
// 2.
std::uint64_t pop_bytes(int width) {
    const int top = stack_size_bytes() - width;
    if (top < 0) {
        debug("underflow");
        return 0;
    }
    const std::uint64_t value = unsigned_at(global_stack, top, width);
    global_stack.resize(top);
    return value;
}

} // namespace

void intbuf_init(IntBuffer& buffer) {
    buffer = {};
    set_capacity(buffer, intbuf_first_capacity);
}

void intbuf_free(IntBuffer& buffer) {
    buffer = {};
}

// Grows even when the need equals the capacity: 500 used plus 8 more reaches 508, so the capacity
// becomes 1020. Further steps give 1532, 2044 and then 3068, as a step that passes 2048 counts
// twice.
void intbuf_reserve(IntBuffer& buffer, int n) {
    const auto needed = buffer.cursor - buffer.start + n;
    if (needed < buffer.capacity)
        return;
    int capacity = buffer.capacity;
    while (capacity <= needed) {
        capacity += intbuf_growth;
        if (capacity > intbuf_double_growth_above)
            capacity += intbuf_growth;
    }
    set_capacity(buffer, capacity);
}

void stack_create() {
    global_stack.clear();
    global_stack.reserve(stack_first_capacity);
}

void stack_destroy() {
    global_stack.clear();
    global_stack.shrink_to_fit();
}

void stack_push16(int value) {
    append_int16(global_stack, value);
}

void stack_push32(int value) {
    append_int32(global_stack, value);
}

int stack_pop16() {
    // The cast brings back the sign: 65535 becomes -1.
    return static_cast<std::int16_t>(pop_bytes(2));
}

int stack_pop32() {
    return static_cast<std::int32_t>(pop_bytes(4));
}

int stack_size_bytes() {
    return size_of(global_stack);
}

int stack_read32(int index) {
    // Counts back in 4-byte steps from the top: with 12 bytes held, index -3 reads offset 0 and -4
    // gives 0. Any 16-bit values in between shift what is read.
    const std::int64_t offset = stack_size_bytes() + std::int64_t{index} * 4;
    return offset < 0 ? 0 : int32_at(global_stack, offset);
}
