#include "programming/presets/neo_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <array>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// The period of speed s is trunc(neoSpeedBase - 100000 s).
constexpr double neoSpeedBase = 130000;
constexpr std::array<std::uint32_t, 4> neoStops = {0, 1, 2, 3};

// A gradient written by another template may lack the stops; then the colour is not addressed.
bool hasNeoStops(const ColourGradient& gradient)
{
    for (const std::uint32_t id : neoStops) {
        if (gradient.getIdToPosition().count(id) == 0)
            return false;
    }
    return true;
}

std::uint8_t dimmed(std::uint8_t component)
{
    return std::uint8_t((std::uint32_t(component) * 10280u + 32768u) / 65536u);
}

// Stops 0 and 2 take the colour, 1 and 3 its dim copy (when red, green and blue are all set).
void writeNeoColour(ColourGradient& gradient, const RGBData& colour)
{
    if (!hasNeoStops(gradient))
        return;
    RGBData dim = colour;
    constexpr std::uint8_t rgb = RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit;
    if ((colour.mask & rgb) == rgb) {
        dim.red = dimmed(colour.red);
        dim.green = dimmed(colour.green);
        dim.blue = dimmed(colour.blue);
    }
    gradient.setPointColour(0, colour);
    gradient.setPointColour(2, colour);
    gradient.setPointColour(1, dim);
    gradient.setPointColour(3, dim);
}

} // namespace

NeoPresetTemplate::NeoPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList NeoPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Vertical")};
}

const PresetTemplates::PropertyDescriptors& NeoPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Speed), 0.02, 1, 0.1, 2},
    };
    return properties;
}

void NeoPresetTemplate::doWriteDefaults(PerlinNoiseParams& record)
{
    record.gradient.clear();
    constexpr std::array<std::uint16_t, 4> positions = {0, 32767, 32768, 65535};
    for (const std::uint16_t position : positions)
        record.gradient.addPoint(position, RGBData::fromRgb(0, 0, 0));
    writeNeoColour(record.gradient, RGBData::fromRgb(0, 255, 0));
    record.period.periodMode = true;
    record.period.periodOrCount = 80000;
    record.phaseShift = 0;
    record.xScale = -1.0f;
    record.yScale = 0.5f;
    record.rate = 26.0f;
    record.depth = 1;
    record.value1 = 1;
    record.seed = 33807;
}

QVariant NeoPresetTemplate::doGetValue(const PerlinNoiseParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return hasNeoStops(record.gradient)
                   ? PresetTemplates::colourVariant(record.gradient.getPoint(0).colour)
                   : QVariant();
    if (key == PropertyKey(PropertyKind::Speed))
        return PresetTemplates::speedForPeriod(record.period.periodOrCount, neoSpeedBase);
    return QVariant();
}

void NeoPresetTemplate::doSetValue(PerlinNoiseParams& record, PropertyKey key,
                                   const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            writeNeoColour(record.gradient, *colour);
    } else if (key == PropertyKey(PropertyKind::Speed)) {
        if (const auto speed = PresetTemplates::doubleFromVariant(value))
            record.period.periodOrCount = PresetTemplates::periodForSpeed(*speed, neoSpeedBase);
    }
}

void NeoPresetTemplate::doRandomise(PerlinNoiseParams& record)
{
    PresetTemplates::RandomDraws draws;
    writeNeoColour(record.gradient, draws.palette(1).front());
    record.period.periodOrCount =
        PresetTemplates::periodForSpeed(double(draws.uniformInt(2, 20)) / 20.0, neoSpeedBase);
}

QIcon NeoPresetTemplate::doGetIcon(const PerlinNoiseParams& record, const QSize& size) const
{
    return QIcon(GradientNoisePreset::iconPixmap(record, size.width(), size.height()));
}
