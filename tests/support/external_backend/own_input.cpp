// With these added, a backend library needs no polling thread.
extern "C" {

void io_keybits(int*) {}
void io_mousebits(int*, int*, int*, int*, int*) {}
}
