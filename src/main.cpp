#include "foundation/os_services.h"
#include "world/program.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    catch_termination_signals();
    run_program(std::vector<std::string>(argv, argv + argc));
}
