#include "model/programming/random_params.h"

#include "model/programming/timeline_el_type.h"

#include "zelkor_core/colour_conversion.h"

#include <random>

namespace {

const PresetParameterRecords::Registrar
    randomRecordRegistrar(RandomPresetType, &PresetParameterRecords::makeRecord<RandomParams>);

// A uniform draw from lo to hi of a minimal-standard generator, by equal buckets of its
// outputs 1 to 2^31 - 2 with the remainder redrawn.
std::uint32_t uniformRandomDraw(std::minstd_rand& engine, std::uint32_t lo, std::uint32_t hi)
{
    if (hi == lo)
        return lo;
    const std::uint64_t range = std::uint64_t(hi) - lo + 1;
    const std::uint64_t bucket = (std::uint64_t(2147483647) - 1) / range;
    for (;;) {
        const std::uint64_t x = engine();
        const std::uint64_t index = (x - 1) / bucket;
        if (index < range)
            return lo + std::uint32_t(index);
    }
}

constexpr std::uint32_t randomHueStepMin = 4096;
constexpr std::uint32_t randomHueStepMax = 61440;

} // namespace

void regenerateRandomColours(std::vector<RGBData>& colours, std::uint16_t count, std::uint16_t seed)
{
    if (colours.empty())
        return;
    std::uint32_t hue = 0;
    std::uint32_t saturation = 0;
    std::uint32_t value = 0;
    const RGBData first = colours.front();
    rgbToHsv(first.red, first.green, first.blue, &hue, &saturation, &value);
    std::uint32_t temperature = first.temperature;
    colours.resize(count);
    const std::minstd_rand::result_type start = seed == 0 ? 1u : seed;
    std::minstd_rand hueSteps(start);
    std::minstd_rand channelSteps(start);
    for (std::size_t i = 1; i < colours.size(); ++i) {
        hue += uniformRandomDraw(hueSteps, randomHueStepMin, randomHueStepMax);
        std::uint32_t r = 0;
        std::uint32_t g = 0;
        std::uint32_t b = 0;
        hsvToRgb(hue & 0xFFFFu, saturation, value, &r, &g, &b);
        RGBData& colour = colours[i];
        colour.red = std::uint8_t(r);
        colour.green = std::uint8_t(g);
        colour.blue = std::uint8_t(b);
        temperature = (temperature + uniformRandomDraw(channelSteps, 0, 255)) % 255;
        colour.temperature = std::uint8_t(temperature);
        colour.mask = std::uint8_t(colour.mask | RGBData::RedBit | RGBData::GreenBit |
                                   RGBData::BlueBit | RGBData::TemperatureBit);
    }
}

void RandomParams::regenerateColours()
{
    regenerateRandomColours(colours, colourCount, seed);
}

void RandomParams::read(InStream& in)
{
    readColourList(in, colours);
    period.read(in);
    in >> colourCount >> fadeTime >> seed >> value1 >> value2 >> value3;
    if (in.version < 121)
        flag = 1;
    else
        in >> flag;
}

void RandomParams::write(OutStream& out) const
{
    writeColourList(out, colours);
    period.write(out);
    out << quint16(colourCount) << qint32(fadeTime) << quint16(seed) << quint16(value1)
        << quint16(value2) << quint16(value3) << quint8(flag);
}

bool RandomParams::operator==(const RandomParams& other) const
{
    return colours == other.colours && period == other.period && colourCount == other.colourCount &&
           fadeTime == other.fadeTime && seed == other.seed && value1 == other.value1 &&
           value2 == other.value2 && value3 == other.value3 && flag == other.flag;
}

void RandomParams::merge(const RandomParams& other)
{
    if (!colours.empty() && !other.colours.empty())
        mergeColour(colours.front(), other.colours.front());
    period.mergeMixed(other.period);
    mergeField(colourCount, other.colourCount, mixed16);
    mergeField(fadeTime, other.fadeTime, mixedTime);
    mergeField(seed, other.seed, mixed16);
    mergeField(value1, other.value1, mixed16);
    mergeField(value2, other.value2, mixed16);
    mergeField(value3, other.value3, mixed16);
    mergeField(flag, other.flag, mixedFlag);
}

void RandomParams::apply(const RandomParams& merged)
{
    const RGBData firstBefore = colours.empty() ? RGBData() : colours.front();
    const bool hadColours = !colours.empty();
    const std::uint16_t countBefore = colourCount;
    const std::uint16_t seedBefore = seed;
    if (colours.empty())
        colours = merged.colours;
    else if (!merged.colours.empty())
        applyColour(colours.front(), merged.colours.front());
    period.applyDefined(merged.period);
    applyField(colourCount, merged.colourCount, mixed16);
    applyField(fadeTime, merged.fadeTime, mixedTime);
    applyField(seed, merged.seed, mixed16);
    applyField(value1, merged.value1, mixed16);
    applyField(value2, merged.value2, mixed16);
    applyField(value3, merged.value3, mixed16);
    applyField(flag, merged.flag, mixedFlag);
    const bool firstChanged =
        hadColours != !colours.empty() || (!colours.empty() && colours.front() != firstBefore);
    if (colours.size() != colourCount || firstChanged || colourCount != countBefore ||
        seed != seedBefore)
        regenerateColours();
}
