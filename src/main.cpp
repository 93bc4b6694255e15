#include "foundation/os_services.h"
#include "foundation/program_end.h"
#include "world/program.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

// The program throws nothing of its own, but the standard library can, as when memory runs out. Such a
// failure ends the program as a fatal error does: reported, and with a half-changed game folder rolled back.
int main(int argc, char** argv) {
    catch_termination_signals();
    try {
        run_program(std::vector<std::string>(argv, argv + argc));
    } catch (const std::bad_alloc&) {
        fatal_error("Out of memory");
    } catch (const std::exception& failure) {
        fatal_error(failure.what());
    }
    return EXIT_FAILURE;
}
