// Where a DALI interface's commands go: the controller and the two-byte port code (device type
// and index; a first byte of 255 means no target). The controller connections work it out from
// the interface's owner; the DALI controller and live output send through it.
#pragma once

#include "model/node_key.h"

#include <array>
#include <cstdint>

struct DaliTarget
{
    NodeKey key;
    std::array<std::uint8_t, 2> port{{255, 0}};
    bool isValid() const { return !key.isEmpty() && port[0] != 255; }
};
