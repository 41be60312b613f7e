// The stored words of a look element composed from its fields, for expected-record tables:
// element word = element | precedence << 16 | layer << 28 | part << 32 | type << 40 |
// style << 44 | value << 48; effect word = flags | shots << 5 | waveform << 8 | time scale << 13 |
// low size nibble << 16 | period << 20; data word = depth | offset << 8 | active << 20.
#pragma once

#include <cstdint>

namespace EffectTest {

struct ElementFields
{
    std::uint64_t element = 0;
    std::uint64_t precedence = 0;
    std::uint64_t layer = 0;
    std::uint64_t part = 0;
    std::uint64_t type = 0;
    std::uint64_t style = 0;
    std::uint64_t value = 0;
};

constexpr std::uint64_t elementWord(const ElementFields& f)
{
    return f.element | f.precedence << 16 | f.layer << 28 | f.part << 32 | f.type << 40 |
           f.style << 44 | f.value << 48;
}

struct EffectFields
{
    std::uint32_t flags = 0;
    std::uint32_t shots = 0;
    std::uint32_t waveform = 0;
    std::uint32_t scale = 0;
    std::uint32_t sizeLow = 0;
    std::uint32_t period = 0;
};

constexpr std::uint32_t effectWord(const EffectFields& f)
{
    return f.flags | f.shots << 5 | f.waveform << 8 | f.scale << 13 | f.sizeLow << 16 |
           f.period << 20;
}

constexpr std::uint32_t dataWord(std::uint32_t depth, std::uint32_t offset, std::uint32_t active)
{
    return depth | offset << 8 | active << 20;
}

} // namespace EffectTest
