// Making the record counts in `gen` agree with the lumps, which are what the game really has.
#pragma once

#include <string>

struct CountedLump {
    std::string name; // for messages
    std::string path;
    int count_word = 0; // in `gen`
    int record_size = 0;
    int header_bytes = 0; // negative when the first records are counted but not stored
    int count_offset = 0; // 0 when the word holds the last record's number, -1 when it holds the count
};

// Pads a last record that is cut short. A missing lump keeps its count.
void fix_record_count(const CountedLump& lump);
void fix_sprite_record_count(int sprite_type);

void fix_record_counts();
