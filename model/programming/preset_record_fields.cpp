#include "model/programming/preset_record_fields.h"

#include "model/programming/preset_colours.h"

#include "archive/stream_containers.h"

namespace PresetFields {

namespace {

// The channel bytes in mask-bit order.
std::uint8_t* colourChannel(RGBData& colour, int channel)
{
    switch (channel) {
    case 0:
        return &colour.red;
    case 1:
        return &colour.green;
    case 2:
        return &colour.blue;
    case 3:
        return &colour.level;
    default:
        return &colour.temperature;
    }
}

constexpr quint16 lastLegacyColourVersion = 350;

} // namespace

void mergeColour(RGBData& colour, const RGBData& other)
{
    RGBData copy = other;
    for (int channel = 0; channel < 5; ++channel) {
        if (*colourChannel(colour, channel) != *colourChannel(copy, channel))
            colour.mask = std::uint8_t(colour.mask & ~(1u << channel));
    }
}

void applyColour(RGBData& colour, const RGBData& merged)
{
    RGBData source = merged;
    for (int channel = 0; channel < 5; ++channel) {
        const std::uint8_t bit = std::uint8_t(1u << channel);
        if (merged.mask & bit) {
            *colourChannel(colour, channel) = *colourChannel(source, channel);
            colour.mask = std::uint8_t(colour.mask | bit);
        }
    }
}

void mergeColourList(std::vector<RGBData>& colours, const std::vector<RGBData>& other)
{
    if (colours.size() != other.size()) {
        colours.clear();
        return;
    }
    for (std::size_t i = 0; i < colours.size(); ++i)
        mergeColour(colours[i], other[i]);
}

void readColour(InStream& in, RGBData& colour, std::size_t legacyIndex)
{
    if (in.version <= lastLegacyColourVersion)
        colour = legacyElementColour(in, legacyIndex);
    else
        in >> colour;
}

void readColourList(InStream& in, std::vector<RGBData>& colours)
{
    if (in.version <= lastLegacyColourVersion)
        colours = legacyElementColours(in);
    else
        Archive::readValue(in, colours);
}

void writeColourList(OutStream& out, const std::vector<RGBData>& colours)
{
    Archive::writeValue(out, colours);
}

void convertOldChasePeriod(InStream& in, Period& period, std::uint8_t mode, std::size_t colours)
{
    const bool oldPeriod = in.version < 58 || in.version == 62;
    if (!oldPeriod || mode != 2 || !period.periodMode || colours == 0)
        return;
    const std::uint64_t n = colours;
    const std::uint64_t m = n < 2 ? 1 : 2 * n - 2;
    period.periodOrCount = std::uint32_t((m * period.periodOrCount) / n);
}

} // namespace PresetFields
