// The General MIDI programs that stand in for the FM instruments of BAM songs.
#pragma once

#include <string_view>

// Modulator and carrier characteristics, levels, attack/decay, sustain/release and waves, then feedback.
constexpr int fm_patch_size = 11;

// Few patches are known; all others give program 0, the piano.
int fm_patch_to_gm(std::string_view patch);
