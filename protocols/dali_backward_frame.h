// A DALI answer as a controller reports it in a universe device event: the frame that was sent
// (packed as in the controller's message word), the answer byte and whether an answer came.
#pragma once

#include "protocols/dali_backwards_message.h"

#include <cstdint>

namespace Dali {

struct BackwardFrame
{
    BackwardsMessage frame;
    std::uint8_t answer = 0;
    bool answered = false;
};

} // namespace Dali
