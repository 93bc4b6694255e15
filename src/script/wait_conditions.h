// What ends the wait of each command that puts a script to sleep.
#pragma once

struct ScriptInstance;

// Once a tick. A wait that has a result leaves it in the return register.
bool wait_is_over(ScriptInstance& instance);
