// The dimmer curves a fixture or a parameter may use; the numbers are the stored values and the
// comments give the fixture definition words.
#pragma once

#include <cstdint>

enum DimmerCurveId : std::uint16_t {
    DimmerCurveLinear = 0,     // "linear"
    DimmerCurveNonDim = 1,     // "nondim"
    DimmerCurvePrewarm5 = 2,   // "prewarm5"
    DimmerCurvePrewarm10 = 3,  // "prewarm10"
    DimmerCurveAccelerate = 4, // "accelerate"
    DimmerCurveBrake = 5,      // "brake"
    DimmerCurveDamped = 6,     // "damped"
    DimmerCurveSquareLaw = 7,  // "squarelaw"
    DimmerCurveCount = 8
};
