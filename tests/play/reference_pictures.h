// Pictures that were looked at once and are kept beside the tests, to be shown again exactly.
#pragma once

#include "support/play.h"

#include <gtest/gtest.h>

#include <string>

// Compares the picture last shown with the one kept under the name. When they differ, or none is kept yet,
// the picture is written beside the test program, in the folder "play_pictures", for viewing.
testing::AssertionResult looks_as_before(const Play& game, const std::string& name);
