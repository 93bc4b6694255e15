// The program's entry procedure.
#pragma once

#include <span>
#include <string>

// `arguments` begins with the program's own name. Ends through shut_down_program().
[[noreturn]] void run_program(std::span<const std::string> arguments);
