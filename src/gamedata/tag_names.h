// The names of tags (the ".tmn" lump) and the captions of tag conditions.
#pragma once

#include <string>
#include <string_view>

constexpr int tag_name_record_size = 42;

// Takes a condition: "" for 0, "Never" for 1, "Always" for -1, else the name of the tag that it tests.
std::string tag_name(int condition);
void save_tag_name(std::string_view name, int tag);

std::string onoff_text(int condition);

// What to call the conditions that test no tag; an empty text keeps the usual name.
struct FixedConditionNames {
    std::string_view zero{};
    std::string_view one{};
    std::string_view minus_one{};
};

// "Tag 7=OFF (Door)"
std::string tag_condition_caption(int condition, std::string_view caption, const FixedConditionNames& names);
std::string tag_condition_caption_default(int condition, std::string_view caption);
