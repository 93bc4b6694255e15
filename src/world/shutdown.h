// The orderly exit, through which every way of ending the program goes.
#pragma once

enum class ExitFade { none, to_black };

[[noreturn]] void shut_down_program(ExitFade fade, int exit_code);
