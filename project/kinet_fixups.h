// The KiNET power-supply fix-ups of older projects (steps 2 and 3 of fixupProject): archives up
// to version 33 stored supplies without user numbers, archives up to version 99 an index into a
// fixed list of types in place of the type. This is that list.
#pragma once

#include <array>
#include <cstdint>

struct LegacyKinetType
{
    // The name the KiNET type list is searched for.
    const char* key;
    std::uint32_t portCount;
    std::uint8_t protocolVersion;
    bool chromasic;
};

// The old type list; the position is the old index. Its values are applied as they stand, also
// where the current type list gives others for the same type.
const std::array<LegacyKinetType, 20>& legacyKinetTypes();
