// One line that tells what a script is doing: the nodes that it is inside, from its root down.
#pragma once

#include <string>

struct LoadedScript;

// For a slot of a running script, which it may reload: "greet:2/3 if(1) then: add(5,".
std::string script_trail_text(int slot);

// "arg0", "var0", or "local0" in a script that does not say how many arguments it takes.
std::string local_variable_name(const LoadedScript& script, int index);
