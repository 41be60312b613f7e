// The function numbers the program's own rules rely on (intensity handling, colour mixing, pan
// and tilt, hue tables). A fixture library's function list holds these functions at these
// positions; `Function::wellKnownName` gives their names.
#pragma once

#include <cstdint>

enum WellKnownFunction : std::uint32_t {
    FunctionIntensity = 0,
    FunctionCyan = 1,
    FunctionMagenta = 2,
    FunctionYellow = 3,
    FunctionColourTemperature = 4,
    FunctionAmber = 5,
    FunctionWhite = 6,
    FunctionStrobe = 7,
    FunctionPan = 8,
    FunctionTilt = 9,
    FunctionColourMode = 10,
    FunctionColour = 11,
    FunctionColourMode2 = 12,
    FunctionColour2 = 13,
    FunctionGoboMode = 14,
    FunctionGobo = 15,
    FunctionGoboRotateMode = 16,
    FunctionGoboRotate = 17,
    FunctionGoboMode2 = 18,
    FunctionGobo2 = 19,
    FunctionGoboRotateMode2 = 20,
    FunctionGoboRotate2 = 21,
    FunctionIris = 22,
    FunctionWarmWhite = 23,
    FunctionCoolWhite = 24,
    FunctionHue = 25,
    FunctionSaturation = 26,
    FunctionBrightness = 27,
    WellKnownFunctionCount = 28
};
