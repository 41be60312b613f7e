// The library's clocks, all signed 64-bit counts.
#pragma once

#include <cstdint>

// Milliseconds since the machine started; 0 when the boot clock cannot be read.
int64_t millisecondsSinceBoot();

// Milliseconds since the first call of this function in the process (which returns 0). For
// timeouts and time stamps that must not jump with the wall clock.
int64_t millisecondsSinceStart();

// Monotonic microseconds from an arbitrary origin; only differences of readings mean anything.
int64_t microsecondsCounter();

// Wall-clock milliseconds since 1970; 0 when the time cannot be read.
int64_t millisecondsSinceEpoch();
