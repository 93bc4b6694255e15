// A question in a box, with a menu of answers under it.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct ChoiceOptions {
    int default_answer = 0;
    int escape_value = -1;
    std::string_view help_key{}; // Without one, F1 does nothing.
};

// These return the index of the answer, or the escape value.
int choice_dialog(std::string_view question, std::span<const std::string> answers,
                  const ChoiceOptions& options = {});
int two_choice_dialog(std::string_view question, std::string_view first, std::string_view second,
                      const ChoiceOptions& options = {});

// Answer 0 is "Yes", and only that gives true.
bool yes_no_dialog(std::string_view question, const ChoiceOptions& options = {});
