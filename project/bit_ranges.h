// Runs of bits in an id set: set a run, or ask whether any bit of a run is set. The browser
// models, RDM discovery and the project upgrade mark and test ranges of ids with them.
//
// Both stay inside the set: a run that reaches past the set's size is cut at its end, and bits
// beyond the size read as clear. A count of 0 does nothing and finds nothing.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstddef>

// Sets the bits first to first + count - 1.
void setBitRange(bitvector& bits, std::size_t first, std::size_t count);

// Whether any of the bits first to first + count - 1 is set.
bool findSetBitInRange(const bitvector& bits, std::size_t first, std::size_t count);
