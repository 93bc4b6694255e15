// What built-in commands are called in messages and in the debugger.
#pragma once

#include <string>

// The game's own name for the command, else the player's, else "cmd" and the id.
std::string script_command_name(int id);
