// String nodes as bit sets and as arrays of 16-bit words.
#pragma once

#include "foundation/reload/document.h"

#include <span>

namespace Reload {

// Makes the node an empty string.
void ClearBlobNode(Node* node);

// For string nodes only. The string grows to hold the bit.
void SetBlobBit(Node* node, int bit, bool on);
bool GetBlobBit(Node* node, int bit);

// Fills every word, unsigned, with 0 beyond the data. A node that is no string leaves the words alone.
void LoadBlobArray16(Node* node, std::span<int> words);

// Makes the node a string of the low 16 bits of each word.
void SaveBlobArray16(Node* node, std::span<const int> words);

} // namespace Reload
