// A hero's stats, level and resistances.
#pragma once

#include <string>
#include <string_view>

void run_status_screen(int slot);

// "Immune to Fire"; empty for an element that does its normal damage.
std::string elemental_effect_text(std::string_view element, float multiplier);
