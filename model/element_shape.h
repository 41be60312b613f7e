// The drawn shape of element cells on the plan; the numbers are the stored values.
#pragma once

#include <cstdint>

enum ElementShape : std::uint8_t {
    ElementShapeSquare = 0,   // "square"
    ElementShapeCircular = 1, // "circular"
    ElementShapeCount = 2
};
