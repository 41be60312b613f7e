// The kinds of resource file a project's objects use: single bits, so that a resource entry's
// type mask is the union of the kinds it was registered under and its use counts are kept per
// bit.
#pragma once

#include <cstdint>

enum ResourceKind : std::uint32_t {
    BackgroundImageResource = 2,
    MediaClipResource = 4,
    InterfaceFontResource = 8,
    ContentImageResource = 16,
    StationImageResource = 32,
    RecordedDmxResource = 64,
    FixturePersonalityResource = 128,
    ThemeImageResource = 256,
};
