// One channel part of a two-colour effect (Burst, Wave, Crossfade and their 2D forms): where the
// part starts and how far, and which way, the effect moves it towards the other colour. A
// two-colour effect computes the five parts once per element and emits them for every target.
#pragma once

#include <array>
#include <cstdint>

namespace PresetTemplates {

struct PartSpan
{
    // The `delta` of a part that is not modulated: it stays at `value`.
    static constexpr std::uint32_t steady = 0xFFFFFFFFu;

    // The part's value at the start of the modulation, 16.16 (65536 = full).
    std::uint32_t value = 0;
    // The distance to the other colour's value, 0..65536, or `steady`.
    std::uint32_t delta = 0;
    // The other colour's value is the smaller one.
    bool decreasing = false;
};

// The spans by channel part: intensity, cyan, magenta, yellow, colour temperature.
using TwoColourParts = std::array<PartSpan, 5>;

// One value per channel part, in the same order, 16.16.
using PartValues = std::array<std::uint32_t, 5>;

} // namespace PresetTemplates
