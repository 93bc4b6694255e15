// The thread that samples keys and mouse between ticks, for backends that remember no presses themselves.
#pragma once

#include <mutex>

// Keeps the polling thread out of the backend while it lives. For the main thread.
class BackendLock {
public:
    BackendLock();

private:
    std::unique_lock<std::mutex> lock_;
};

void reset_polled_input();
void start_polling_thread();

// Waits for the thread to end, if there is one.
void stop_polling_thread();

// The io_keybits and io_mousebits of a polled backend; the caller holds the BackendLock.
void keybits_fromthread(int* keys);
void mousebits_fromthread(int* x, int* y, int* wheel, int* buttons, int* clicks);
