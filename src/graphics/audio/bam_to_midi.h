// BAM songs as Standard MIDI Files, which the mixer can play. Loops within a song are written out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Nothing when the bytes are no BAM song.
std::optional<std::string> bam_to_midi(std::string_view bam);

// The same between files. An empty output name means the input's, followed by ".mid".
bool bam2mid(std::string_view input, std::string_view output = "");

// Appends a MIDI variable-length number, clamped to the 28 bits it can hold, and returns its length.
int write_varlen(std::string& midi, int n);
