#include "programming/presets/single_halo_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t singleHaloMinimumLoop = 1000;
constexpr std::int64_t singleHaloMaximumLoop = 3600000;

} // namespace

SingleHaloPresetTemplate::SingleHaloPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList SingleHaloPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Halo"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& SingleHaloPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), singleHaloMinimumLoop,
                                      singleHaloMaximumLoop},
    };
    return properties;
}

// direction is the record's backwards flag, pulseWidthAbsolute whether the width counts items.
void SingleHaloPresetTemplate::doWriteDefaults(Burst2DParams& record)
{
    record.topColour = RGBData::fromRgb(255, 255, 255);
    record.backgroundColour = RGBData::fromRgb(0, 0, 255);
    record.period.periodMode = true;
    record.period.periodOrCount = 5000;
    record.phaseShift = 0;
    record.contour.type = 1;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(32768);
    record.contour.setRepeatStyle(1);
    record.direction = 0;
    record.shape = 1;
    record.pulseWidthAbsolute = 0;
    record.pulseWidth = 200;
    record.pulseSpeed = 100;
}

QVariant SingleHaloPresetTemplate::doGetValue(const Burst2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.backgroundColour
                                                             : record.topColour);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void SingleHaloPresetTemplate::doSetValue(Burst2DParams& record, PropertyKey key,
                                          const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.backgroundColour : record.topColour) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(
                PresetTemplates::limitedTo(*time, singleHaloMinimumLoop, singleHaloMaximumLoop));
    }
}

void SingleHaloPresetTemplate::doRandomise(Burst2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.backgroundColour = pair.first;
    record.topColour = pair.second;
    record.period.periodOrCount =
        std::uint32_t(PresetTemplates::limitedTo(std::int64_t(1000) * draws.uniformInt(1, 30),
                                                 singleHaloMinimumLoop, singleHaloMaximumLoop));
}

QIcon SingleHaloPresetTemplate::doGetIcon(const Burst2DParams& record, const QSize& size) const
{
    return QIcon(Burst2dPreset::icon(record, size.width(), size.height()));
}
