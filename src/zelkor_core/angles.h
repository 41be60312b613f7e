// Conversions between degrees and radians, in double and in single precision. The plan geometry
// and the effect renderers use the single-precision forms where their arithmetic is in float, so
// that results match bit for bit what the controller computes.
#pragma once

namespace Zelkor {

inline double degToRad(double degrees)
{
    constexpr double factor = 0.017453292519943295;
    return degrees * factor;
}

inline float degToRad(float degrees)
{
    constexpr float factor = 0.017453292519943295f;
    return degrees * factor;
}

inline double radToDeg(double radians)
{
    constexpr double factor = 57.29577951308232;
    return radians * factor;
}

inline float radToDeg(float radians)
{
    constexpr float factor = 57.29577951308232f;
    return radians * factor;
}

} // namespace Zelkor
