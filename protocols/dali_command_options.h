// daliCommandOptions: the options byte of a queued DALI command: the interface number (255, any
// interface, is sent as 16) in the low bits and the flag in bit 6.
#pragma once

#include <cstdint>

std::uint8_t daliCommandOptions(std::uint8_t interface, bool flag);
