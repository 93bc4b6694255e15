// Runs the scripts, from the top one down, for as long as they can go on.
#pragma once

enum class InterpreterStop {
    finished,    // No script is left, or the top one has begun to wait.
    wait_resumed // A script has ended above one that was waiting already.
};

InterpreterStop stnext();
