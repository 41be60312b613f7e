#include "programming/presets/single_wipe_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t singleWipeMinimumLoop = 1000;
constexpr std::int64_t singleWipeMaximumLoop = 3600000;

} // namespace

SingleWipePresetTemplate::SingleWipePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList SingleWipePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Linear"),
            QCoreApplication::translate("PresetTemplates", "Rotatable"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Wipe")};
}

const PresetTemplates::PropertyDescriptors& SingleWipePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), singleWipeMinimumLoop,
                                      singleWipeMaximumLoop},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Angle), 0, 359, true},
    };
    return properties;
}

// direction is the record's backwards flag, pulseWidthAbsolute whether the width counts items.
void SingleWipePresetTemplate::doWriteDefaults(Burst2DParams& record)
{
    record.topColour = RGBData::fromRgb(255, 255, 255);
    record.backgroundColour = RGBData::fromRgb(0, 0, 255);
    record.period.periodMode = true;
    record.period.periodOrCount = 4000;
    record.phaseShift = 0;
    record.contour.type = 0;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(65536);
    record.contour.setRepeatStyle(1);
    record.direction = 0;
    record.shape = 1;
    record.pulseWidthAbsolute = 0;
    record.pulseWidth = 200;
    record.pulseSpeed = 100;
}

QVariant SingleWipePresetTemplate::doGetValue(const Burst2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.backgroundColour
                                                             : record.topColour);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    // Shown as 360 - the stored angle, so the default 0 reads 360.
    if (key == PropertyKey(PropertyKind::Angle))
        return 360 - int(record.contour.angle());
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void SingleWipePresetTemplate::doSetValue(Burst2DParams& record, PropertyKey key,
                                          const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.backgroundColour : record.topColour) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(
                PresetTemplates::limitedTo(*time, singleWipeMinimumLoop, singleWipeMaximumLoop));
    } else if (key == PropertyKey(PropertyKind::Angle)) {
        // Not limited: a shown angle beyond 360 wraps round the 16-bit field.
        if (const auto angle = PresetTemplates::unsignedFromVariant(value))
            record.contour.setAngle(std::uint16_t(360 - std::int64_t(*angle)));
    }
}

void SingleWipePresetTemplate::doRandomise(Burst2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.backgroundColour = pair.first;
    record.topColour = pair.second;
    record.period.periodOrCount =
        std::uint32_t(PresetTemplates::limitedTo(std::int64_t(1000) * draws.uniformInt(1, 30),
                                                 singleWipeMinimumLoop, singleWipeMaximumLoop));
    record.contour.setAngle(std::uint16_t(360 - 45 * draws.uniformInt(0, 7)));
}

QIcon SingleWipePresetTemplate::doGetIcon(const Burst2DParams& record, const QSize& size) const
{
    return QIcon(Burst2dPreset::icon(record, size.width(), size.height()));
}
