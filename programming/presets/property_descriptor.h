// The description of one editable property of a preset template: one of nine alternatives, each
// starting with the key it describes. The alternative decides the editor row the user interface
// builds and the QVariant type exchanged with the template:
//   0 BooleanProperty            bool (an int 0 or 1 converts)
//   1 ColourProperty             RGBData
//   2 ColourTemperatureProperty  int, a 16-bit temperature
//   3 DiscreteProperty           unsigned int, one of the items' values
//   4 FloatingPointProperty      double
//   5 IntensityProperty          int, a 16-bit intensity
//   6 PercentProperty            double fraction 0..1
//   7 TimeProperty               written as std::chrono::milliseconds, read as unsigned int ms
//   8 UnsignedIntegerProperty    unsigned int
// A template's table lists its rows in the order the editor shows them.
#pragma once

#include "programming/presets/property_key.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace PresetTemplates {

struct BooleanProperty
{
    PropertyKey key;
};

struct ColourProperty
{
    // Bit 0: the colours may carry a colour temperature.
    static constexpr std::uint32_t AllowsTemperature = 1;

    PropertyKey key;
    std::uint32_t flags = 0;
};

struct ColourTemperatureProperty
{
    PropertyKey key;
};

struct DiscreteProperty
{
    struct Item
    {
        std::uint32_t value = 0;
        // Untranslated; shown translated in the context "PresetTemplates".
        const char* text = "";
    };

    PropertyKey key;
    std::vector<Item> items;
};

struct FloatingPointProperty
{
    PropertyKey key;
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    std::int32_t decimals = 0;
};

struct IntensityProperty
{
    PropertyKey key;
};

// Range and step as fractions of 1; the editor shows them times 100 with "%".
struct PercentProperty
{
    PropertyKey key;
    double minimum = 0;
    double maximum = 1;
    double step = 0;
    std::int32_t decimals = 0;
};

// Milliseconds; the entered time is limited to the range before it is set.
struct TimeProperty
{
    PropertyKey key;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};

struct UnsignedIntegerProperty
{
    PropertyKey key;
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
    bool wrapping = false;
};

using PropertyDescriptor = std::variant<BooleanProperty, ColourProperty, ColourTemperatureProperty,
                                        DiscreteProperty, FloatingPointProperty, IntensityProperty,
                                        PercentProperty, TimeProperty, UnsignedIntegerProperty>;

using PropertyDescriptors = std::vector<PropertyDescriptor>;

// The key the descriptor describes, whichever its alternative.
inline PropertyKey descriptorKey(const PropertyDescriptor& descriptor)
{
    return std::visit([](const auto& alternative) { return alternative.key; }, descriptor);
}

} // namespace PresetTemplates
