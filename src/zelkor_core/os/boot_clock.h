// The platform's time-since-boot clock (Linux: CLOCK_BOOTTIME, which keeps counting through
// suspend and never jumps with the wall clock).
#pragma once

#include <cstdint>

// Milliseconds since the machine started, or false when the clock cannot be read.
bool readBootClockMilliseconds(int64_t& milliseconds);
