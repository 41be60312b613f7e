// The two rules of DALI commands that the controller connection queues for live output: the
// value byte as the controller expects it, and how long an interface is busy after a command.
#pragma once

#include <cstdint>

// The value with 255 (no value) written as 16, and the flag in bit 6.
std::uint8_t daliLevelCode(std::uint8_t value, bool flag);

// Milliseconds before the interface takes the next command: 320, 220 and 360 for the colour
// commands 7, 8 and 9, 30 for every other command byte.
int daliCommandDuration(std::uint8_t command);
