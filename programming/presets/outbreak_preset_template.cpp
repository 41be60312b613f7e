#include "programming/presets/outbreak_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/particle_configuration.h"
#include "programming/presets/particle_icons.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include "zelkor_core/colour_conversion.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t outbreakMinimumLoop = 1000;
constexpr std::int64_t outbreakMaximumLoop = 300000;
constexpr std::size_t outbreakColourCount = 3;

// Colour 0 is the record's third colour, 1 its first and 2 its second.
RGBData* outbreakColour(FirefliesParams& record, std::size_t index)
{
    switch (index) {
    case 0:
        return &record.thirdColour;
    case 1:
        return &record.firstColour;
    case 2:
        return &record.secondColour;
    default:
        return nullptr;
    }
}

const RGBData* outbreakColour(const FirefliesParams& record, std::size_t index)
{
    return outbreakColour(const_cast<FirefliesParams&>(record), index);
}

// A hue 180 to 240 degrees away from the colour's, at its saturation and value.
RGBData outbreakOpposite(const RGBData& colour, float draw)
{
    float h = 0, s = 0, v = 0;
    constexpr std::uint8_t rgb = RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit;
    if ((colour.mask & rgb) == rgb)
        rgbToHsvF(float(colour.red) / 255.0f, float(colour.green) / 255.0f,
                  float(colour.blue) / 255.0f, &h, &s, &v);
    const float offset = draw / 3.0f - 1.0f / 6.0f;
    return PresetTemplates::hsvColour(offset < 0 ? h + offset - 0.5f : h + offset + 0.5f, s, v);
}

std::uint8_t halfway(std::uint8_t from, std::uint8_t to)
{
    return std::uint8_t(std::trunc(double(from) + (double(to) - double(from)) * 0.5));
}

} // namespace

OutbreakPresetTemplate::OutbreakPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList OutbreakPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract")};
}

const PresetTemplates::PropertyDescriptors& OutbreakPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), outbreakMinimumLoop,
                                      outbreakMaximumLoop},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), 0.05, 1, 0.01, 0},
    };
    return properties;
}

// density is in thousandths; real1, real2, word, flag and value1 are read by the renderer only.
void OutbreakPresetTemplate::doWriteDefaults(FirefliesParams& record)
{
    record.firstColour = RGBData::fromRgb(255, 0, 0);
    record.secondColour = RGBData::fromRgb(255, 128, 0);
    record.thirdColour = RGBData::fromRgb(0, 0, 0);
    record.period.periodMode = true;
    record.period.periodOrCount = 2000;
    record.density = 100;
    record.real1 = 1.0f;
    record.real2 = 2.2f;
    record.word = 4000;
    record.flag = 0;
    record.value1 = 56750;
}

QVariant OutbreakPresetTemplate::doGetValue(const FirefliesParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour)) {
        const RGBData* colour = outbreakColour(record, key.index);
        return colour ? PresetTemplates::colourVariant(*colour) : QVariant();
    }
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Density))
        return double(record.density) / 1000.0;
    if (key == PropertyKey(PropertyKind::ColourCount))
        return int(outbreakColourCount);
    return QVariant();
}

void OutbreakPresetTemplate::doSetValue(FirefliesParams& record, PropertyKey key,
                                        const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        RGBData* target = outbreakColour(record, key.index);
        const auto colour = PresetTemplates::colourFromVariant(value);
        if (target && colour)
            *target = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(
                PresetTemplates::limitedTo(*time, outbreakMinimumLoop, outbreakMaximumLoop));
    } else if (key == PropertyKey(PropertyKind::Density)) {
        // Not limited to the row's range; kept within the 16-bit field instead of wrapping.
        if (const auto density = PresetTemplates::doubleFromVariant(value))
            record.density = PresetTemplates::truncatedUnsigned16(*density * 1000.0);
    }
}

void OutbreakPresetTemplate::doRandomise(FirefliesParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.thirdColour = pair.first;
    record.firstColour = pair.second;
    switch (draws.uniformInt(0, 2)) {
    case 0:
        record.secondColour = outbreakOpposite(record.firstColour, draws.uniformFloat());
        break;
    case 1: {
        const RGBData& from = record.thirdColour;
        const RGBData& to = record.firstColour;
        record.secondColour =
            RGBData(halfway(from.red, to.red), halfway(from.green, to.green),
                    halfway(from.blue, to.blue), halfway(from.level, to.level),
                    halfway(from.temperature, to.temperature), RGBData::AllChannels);
        break;
    }
    default:
        record.secondColour = record.firstColour;
        break;
    }
    record.period.periodOrCount = std::uint32_t(draws.uniformInt(1, 120)) * 1000u;
    // In double precision, as a fraction.
    record.density = std::uint16_t(std::trunc(double(draws.uniformInt(5, 100)) / 100.0 * 1000.0));
}

QIcon OutbreakPresetTemplate::doGetIcon(const FirefliesParams& record, const QSize& size) const
{
    ParticleSystem system;
    PresetTemplates::makeFirefliesParticleSystem(
        size, std::max<std::uint32_t>(record.period.periodOrCount, 1), record, system);
    return QIcon(PresetTemplates::ParticleIcons::pixmap(system, size));
}
