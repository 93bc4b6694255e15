// Trees of slices as RELOAD documents.
#pragma once

#include "graphics/slices/slice.h"

#include <string_view>

namespace Reload {
struct Node;
}

// The slice becomes the saved top slice. Children that it already has stay, ahead of the loaded ones.
void SliceLoadFromFile(Slice* slice, std::string_view path);
void SliceLoadFromNode(Slice* slice, Reload::Node* node);

bool SliceSaveToFile(const Slice* slice, std::string_view path);
void SliceSaveToNode(const Slice* slice, Reload::Node* node);
