// How much longer the tests' waits may take in this build. Sanitizer builds run everything many
// times slower and set ZELKOR_TEST_TIME_SCALE (cmake/Zelkor.cmake); elsewhere it is 1. A wait's
// time-out is a safety net for an event that should come, so it grows with the build's slowness;
// nothing is asserted about elapsed time. Header only.
#pragma once

#include <chrono>

#ifndef ZELKOR_TEST_TIME_SCALE
#define ZELKOR_TEST_TIME_SCALE 1
#endif

constexpr int testTimeScale = ZELKOR_TEST_TIME_SCALE;

constexpr int scaledTimeout(int milliseconds)
{
    return milliseconds * testTimeScale;
}

template <class Rep, class Period>
constexpr std::chrono::duration<Rep, Period> scaledTimeout(std::chrono::duration<Rep, Period> time)
{
    return time * testTimeScale;
}
