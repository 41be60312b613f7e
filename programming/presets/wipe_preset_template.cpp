#include "programming/presets/wipe_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <cstdint>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t wipeMinimumLoop = 1000;
constexpr std::int64_t wipeMaximumLoop = 3600000;

} // namespace

WipePresetTemplate::WipePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList WipePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Linear"),
            QCoreApplication::translate("PresetTemplates", "Rotatable"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Wipe")};
}

const PresetTemplates::PropertyDescriptors& WipePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), wipeMinimumLoop,
                                      wipeMaximumLoop},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), 0.01, 1, 0.01, 0},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Angle), 0, 359, true},
    };
    return properties;
}

// shape 1 is the sine wave; the pulse width in percent is the density.
void WipePresetTemplate::doWriteDefaults(Wave2DParams& record)
{
    record.topColour = RGBData::fromRgb(255, 255, 255);
    record.backgroundColour = RGBData::fromRgb(0, 0, 255);
    record.period.periodMode = true;
    record.period.periodOrCount = 4000;
    record.phaseShift = 0;
    record.contour.type = 0;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(6553);
    record.contour.setRepeatStyle(1);
    record.shape = 1;
    record.pulseWidth = 25;
    record.direction = 0;
    record.invertPulse = 0;
}

QVariant WipePresetTemplate::doGetValue(const Wave2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.backgroundColour
                                                             : record.topColour);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Density))
        return record.pulseWidth / 100.0;
    if (key == PropertyKey(PropertyKind::Angle))
        return 360 - int(record.contour.angle());
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void WipePresetTemplate::doSetValue(Wave2DParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.backgroundColour : record.topColour) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount =
                std::uint32_t(PresetTemplates::limitedTo(*time, wipeMinimumLoop, wipeMaximumLoop));
    } else if (key == PropertyKey(PropertyKind::Density)) {
        // No lower limit: the pulse width keeps the low 16 bits of the percentage.
        if (const auto density = PresetTemplates::doubleFromVariant(value))
            record.pulseWidth = std::uint16_t(PresetTemplates::truncatedSigned(*density * 100));
    } else if (key == PropertyKey(PropertyKind::Angle)) {
        // A shown angle beyond 360 wraps round the 16-bit field.
        if (const auto angle = PresetTemplates::unsignedFromVariant(value))
            record.contour.setAngle(std::uint16_t(360 - std::int64_t(*angle)));
    }
}

void WipePresetTemplate::doRandomise(Wave2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.backgroundColour = pair.first;
    record.topColour = pair.second;
    record.period.periodOrCount = std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(
        1000 * draws.uniformInt(1, 120), wipeMinimumLoop, wipeMaximumLoop));
    record.pulseWidth =
        std::uint16_t(PresetTemplates::truncatedSigned(draws.uniformInt(1, 100) / 100.0 * 100));
    record.contour.setAngle(std::uint16_t(360 - 45 * draws.uniformInt(0, 7)));
}

QIcon WipePresetTemplate::doGetIcon(const Wave2DParams& record, const QSize& size) const
{
    return QIcon(ColourOnColour2dPreset::icon(record, size.width(), size.height()));
}
