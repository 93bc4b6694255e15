// Choosing which hero receives an attack outside battle, or learns a spell.
#pragma once

#include <string>

enum class TargetPurpose {
    apply,
    teach,
    show, // The heroes appear as for `apply`, but choosing one does nothing.
};

struct TargetRequest {
    TargetPurpose purpose = TargetPurpose::apply;
    int attack = 0;
    std::string caption{};
    int x_offset = 0;
};

// True when the attack was applied or learned. The cursor starts where the last call left it.
bool pick_outside_battle_target(const TargetRequest& request);
