#include "programming/presets/radioactive_decay_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <algorithm>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// The top colour; the background keeps its red, green, blue and alpha but takes the colour's
// temperature and marks the temperature set.
void setRadioactiveDecayColour(Wave2DParams& record, const RGBData& colour)
{
    record.topColour = colour;
    record.backgroundColour.temperature = colour.temperature;
    record.backgroundColour.mask |= RGBData::TemperatureBit;
}

// The pulse width in percent: 10 at or below a tenth, else the whole percent of at most 1.
std::uint16_t radioactiveDecayPulseWidth(double density)
{
    const double limited = std::min(density, 1.0);
    if (limited <= 0.1)
        return 10;
    return PresetTemplates::truncatedUnsigned16(limited * 100);
}

} // namespace

RadioactiveDecayPresetTemplate::RadioactiveDecayPresetTemplate(
    const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList RadioactiveDecayPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Noisy"),
            QCoreApplication::translate("PresetTemplates", "Organic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& RadioactiveDecayPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), 0.1, 1, 0.01, 0},
    };
    return properties;
}

// Contour type 4 is the noise contour: x scale, y scale, depth and seed.
void RadioactiveDecayPresetTemplate::doWriteDefaults(Wave2DParams& record)
{
    record.topColour = RGBData::fromRgb(255, 0, 255);
    record.backgroundColour = RGBData::fromRgb(0, 0, 10);
    record.period.periodMode = true;
    record.period.periodOrCount = 10000;
    record.phaseShift = 0;
    record.contour.type = 4;
    record.contour.setXScale(0);
    record.contour.setYScale(0);
    record.contour.setDepth(0);
    record.contour.setSeed(1);
    record.shape = 5;
    record.pulseWidth = 25;
    record.direction = 0;
    record.invertPulse = 1;
}

QVariant RadioactiveDecayPresetTemplate::doGetValue(const Wave2DParams& record,
                                                    PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(record.topColour);
    if (key == PropertyKey(PropertyKind::Density))
        return double(record.pulseWidth) / 100;
    return QVariant();
}

void RadioactiveDecayPresetTemplate::doSetValue(Wave2DParams& record, PropertyKey key,
                                                const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            setRadioactiveDecayColour(record, *colour);
    } else if (key == PropertyKey(PropertyKind::Density)) {
        if (const auto density = PresetTemplates::doubleFromVariant(value))
            record.pulseWidth = radioactiveDecayPulseWidth(*density);
    }
}

void RadioactiveDecayPresetTemplate::doRandomise(Wave2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const std::vector<RGBData> palette = draws.palette(1);
    if (!palette.empty())
        setRadioactiveDecayColour(record, palette.front());
    record.pulseWidth = radioactiveDecayPulseWidth(double(draws.uniformInt(2, 20)) / 20.0);
}

QIcon RadioactiveDecayPresetTemplate::doGetIcon(const Wave2DParams& record, const QSize& size) const
{
    return QIcon(ColourOnColour2dPreset::icon(record, size.width(), size.height()));
}
