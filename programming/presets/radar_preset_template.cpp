#include "programming/presets/radar_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <cmath>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t radarMinimumLoop = 1000;
constexpr std::int64_t radarMaximumLoop = 3600000;

} // namespace

RadarPresetTemplate::RadarPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList RadarPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Geometric"),
            QCoreApplication::translate("PresetTemplates", "Rotating"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& RadarPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), radarMinimumLoop,
                                      radarMaximumLoop},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), 0.01, 1, 0.01, 0},
        PresetTemplates::DiscreteProperty{
            PropertyKey(PropertyKind::RotationDirection),
            {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Clockwise")},
             {1, QT_TRANSLATE_NOOP("PresetTemplates", "Anticlockwise")}}},
    };
    return properties;
}

void RadarPresetTemplate::doWriteDefaults(Wave2DParams& record)
{
    record.topColour = RGBData::fromRgb(0, 255, 0);
    record.backgroundColour = RGBData::fromRgb(0, 0, 0);
    record.period.periodMode = true;
    record.period.periodOrCount = 2000;
    record.phaseShift = 0;
    record.contour.type = 2;
    record.contour.setAngle(90);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(65536);
    record.contour.setRepeatStyle(2);
    record.shape = 6;
    record.pulseWidth = 25;
    record.direction = 0;
    record.invertPulse = 0;
}

QVariant RadarPresetTemplate::doGetValue(const Wave2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.backgroundColour
                                                             : record.topColour);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Density))
        return double(record.pulseWidth) / 100.0;
    if (key == PropertyKey(PropertyKind::RotationDirection))
        return uint(record.direction != 0 ? 1 : 0);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void RadarPresetTemplate::doSetValue(Wave2DParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.backgroundColour : record.topColour) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(
                PresetTemplates::limitedTo(*time, radarMinimumLoop, radarMaximumLoop));
    } else if (key == PropertyKey(PropertyKind::Density)) {
        // Stored as given, only kept within what the field holds.
        if (const auto density = PresetTemplates::doubleFromVariant(value))
            record.pulseWidth = PresetTemplates::truncatedUnsigned16(*density * 100.0);
    } else if (key == PropertyKey(PropertyKind::RotationDirection)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.direction = *direction != 0 ? 1 : 0;
    }
}

void RadarPresetTemplate::doRandomise(Wave2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.backgroundColour = pair.first;
    record.topColour = pair.second;
    record.period.periodOrCount = std::uint32_t(draws.uniformInt(1, 120)) * 1000u;
    // In double precision, as a fraction: 29 gives 28.
    record.pulseWidth = std::uint16_t(std::trunc(double(draws.uniformInt(1, 100)) / 100.0 * 100.0));
    record.direction = draws.uniformInt(0, 1) == 1 ? 1 : 0;
}

QIcon RadarPresetTemplate::doGetIcon(const Wave2DParams& record, const QSize& size) const
{
    return QIcon(ColourOnColour2dPreset::icon(record, size.width(), size.height()));
}
