// Asking which of the active heroes is meant.
#pragma once

#include <optional>
#include <string_view>

enum class LoneHero { picked_unasked, asked_for };

// An active party slot, or nothing when the player cancels.
std::optional<int> pick_party_hero_menu(std::string_view caption,
                                        LoneHero lone_hero = LoneHero::picked_unasked);
