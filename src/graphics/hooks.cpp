/*
 * leave_program() runs the shut-down hook and, when that returns, calls end_program().
 */
#include "graphics/hooks.h"

#include "foundation/program_end.h"

GraphicsHooks graphics_hooks;

void leave_program(int exit_code) {
    graphics_hooks.shut_down_program(exit_code);
    end_program(exit_code);
}
