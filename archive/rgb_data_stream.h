// The in-place stream form of RGBData: the six bytes as uint8 in field order, written inline in
// the owner's record without a tag of their own. Streams of archive version 102 and older kept
// the mask as 1 (all set) or 0: reading them turns 1 into 0x1F and anything else into 0.
#pragma once

#include "zelkor_core/rgb_data.h"

class InStream;
class OutStream;

InStream& operator>>(InStream& in, RGBData& colour);
OutStream& operator<<(OutStream& out, const RGBData& colour);
