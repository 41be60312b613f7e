#include "programming/presets/nebula_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <array>
#include <optional>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::uint16_t nebulaColourPosition = 20119;
constexpr std::uint16_t nebulaHalfPosition = 36503;

struct NebulaStyle
{
    std::int32_t flickerTime;
    std::array<std::uint16_t, 4> shapes;
};

// Nebula, Cosmos, SolarSystem.
constexpr std::array<NebulaStyle, 3> nebulaStyles = {{
    {360000, {50, 130, 50, 190}},
    {240000, {107, 130, 0, 89}},
    {1200000, {114, 100, 134, 198}},
}};

// The record's time is the flicker time, value2 to value5 the four shapes.
void writeNebulaStyle(FlickerParams& record, std::size_t style)
{
    const NebulaStyle& row = nebulaStyles[style];
    record.time = row.flickerTime;
    record.value2 = row.shapes[0];
    record.value3 = row.shapes[1];
    record.value4 = row.shapes[2];
    record.value5 = row.shapes[3];
}

// The style is known by its flicker time alone.
std::optional<std::size_t> nebulaStyleOf(const FlickerParams& record)
{
    for (std::size_t style = 0; style < nebulaStyles.size(); ++style) {
        if (nebulaStyles[style].flickerTime == record.time)
            return style;
    }
    return std::nullopt;
}

std::uint8_t halved(std::uint8_t component)
{
    return std::uint8_t((std::uint32_t(component) * 32768u + 32768u) / 65536u);
}

// The colour at its point and, halved in brightness when red, green and blue are all set, at
// the second point.
void writeNebulaColour(FlickerParams& record, const RGBData& colour)
{
    record.gradient.addPoint(nebulaColourPosition, colour);
    RGBData half = colour;
    constexpr std::uint8_t rgb = RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit;
    if ((colour.mask & rgb) == rgb) {
        half.red = halved(colour.red);
        half.green = halved(colour.green);
        half.blue = halved(colour.blue);
    }
    record.gradient.addPoint(nebulaHalfPosition, half);
}

} // namespace

NebulaPresetTemplate::NebulaPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList NebulaPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Nature"),
            QCoreApplication::translate("PresetTemplates", "Noisy"),
            QCoreApplication::translate("PresetTemplates", "Space")};
}

const PresetTemplates::PropertyDescriptors& NebulaPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::DiscreteProperty{
            PropertyKey(PropertyKind::Style),
            {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Nebula")},
             {1, QT_TRANSLATE_NOOP("PresetTemplates", "Cosmos")},
             {2, QT_TRANSLATE_NOOP("PresetTemplates", "SolarSystem")}}},
    };
    return properties;
}

// value1 is the seed, flag the synchronised switch and lastFlag the upper-half switch.
void NebulaPresetTemplate::doWriteDefaults(FlickerParams& record)
{
    record.gradient.clear();
    record.gradient.addPoint(nebulaColourPosition, RGBData::fromRgb(170, 0, 255));
    record.gradient.addPoint(22085, RGBData::fromRgb(0, 0, 0));
    record.gradient.addPoint(nebulaHalfPosition, RGBData::fromRgb(85, 0, 128));
    record.gradient.addPoint(45416, RGBData::fromRgb(0, 0, 0));
    record.value1 = 61851;
    record.flag = 0;
    writeNebulaStyle(record, 2);
    record.lastFlag = 0;
}

QVariant NebulaPresetTemplate::doGetValue(const FlickerParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(
            record.gradient.colourAt(nebulaColourPosition, false, nullptr));
    if (key == PropertyKey(PropertyKind::Style)) {
        const auto style = nebulaStyleOf(record);
        return style ? QVariant(uint(*style)) : QVariant();
    }
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 1;
    return QVariant();
}

void NebulaPresetTemplate::doSetValue(FlickerParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            writeNebulaColour(record, *colour);
    } else if (key == PropertyKey(PropertyKind::Style)) {
        const auto style = PresetTemplates::unsignedFromVariant(value);
        if (style && *style < nebulaStyles.size())
            writeNebulaStyle(record, *style);
    }
}

void NebulaPresetTemplate::doRandomise(FlickerParams& record)
{
    PresetTemplates::RandomDraws draws;
    writeNebulaColour(record, PresetTemplates::hsvColour(draws.uniformFloat(), 1, 1));
    const auto current = nebulaStyleOf(record);
    if (!current)
        writeNebulaStyle(record, std::size_t(draws.uniformInt(0, 2)));
    else
        writeNebulaStyle(record, (*current + std::size_t(draws.uniformInt(1, 2))) % 3);
}

QIcon NebulaPresetTemplate::doGetIcon(const FlickerParams& record, const QSize& size) const
{
    return QIcon(FlickerPreset::icon(record, size.width(), size.height()));
}
