// How the editors address one editable property of a preset template: its kind and, for list
// properties (the colours of a colour list), the element's index; the index is 0 for every
// other kind. Also the user label of each kind.
#pragma once

#include <QString>

#include <cstdint>

namespace PresetTemplates {

enum class PropertyKind : std::uint16_t {
    Angle = 0,
    Colour = 1,
    ColourCount = 2,
    Temperature = 3,
    Count = 4,
    Density = 5,
    Direction = 6,
    FadeFraction = 7,
    Height = 8,
    Intensity = 9,
    LoopTime = 10,
    Orientation = 11,
    ReflectHorizontally = 12,
    ReflectVertically = 13,
    RepeatCount = 14,
    RotationDirection = 15,
    Scale = 16,
    Speed = 17,
    StepTime = 18,
    Strength = 19,
    Style = 20,
    Width = 21,
};

struct PropertyKey
{
    // Kept as the stored number, so that keys of unknown kinds can be formed and refused.
    std::uint16_t kind = 0;
    std::uint16_t index = 0;

    constexpr PropertyKey() = default;
    constexpr PropertyKey(std::uint16_t kindValue, std::uint16_t indexValue)
        : kind(kindValue), index(indexValue)
    {
    }
    constexpr PropertyKey(PropertyKind kindValue, std::uint16_t indexValue = 0)
        : kind(std::uint16_t(kindValue)), index(indexValue)
    {
    }

    constexpr bool is(PropertyKind kindValue) const { return kind == std::uint16_t(kindValue); }
    constexpr bool operator==(const PropertyKey& other) const
    {
        return kind == other.kind && index == other.index;
    }
    constexpr bool operator!=(const PropertyKey& other) const { return !(*this == other); }
    constexpr bool operator<(const PropertyKey& other) const
    {
        return kind != other.kind ? kind < other.kind : index < other.index;
    }
};

// The label of a kind, translated in the context "PresetTemplates"; empty above 21.
QString presetPropertyKindName(std::uint16_t kind);

} // namespace PresetTemplates
