#include "programming/presets/single_chase_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/burst_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t singleChaseMinimumLoop = 1000;
constexpr std::int64_t singleChaseMaximumLoop = 3600000;

// The pulse width in percent: 1 below 0.01 (and for NaN), else trunc(min(density, 1) x 100).
std::uint16_t singleChasePulseWidth(double density)
{
    if (!(density >= 0.01))
        return 1;
    return std::uint16_t(std::trunc(std::min(density, 1.0) * 100.0));
}

} // namespace

SingleChasePresetTemplate::SingleChasePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList SingleChasePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& SingleChasePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), singleChaseMinimumLoop,
                                      singleChaseMaximumLoop},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), 0.01, 1, 0.01, 0},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Direction),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Forwards")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Backwards")}}},
    };
    return properties;
}

// mode is the record's backwards flag, pulseWidthAbsolute whether the width counts items.
void SingleChasePresetTemplate::doWriteDefaults(BurstParams& record)
{
    record.topColour = RGBData::fromRgb(255, 255, 255);
    record.baseColour = RGBData::fromRgb(0, 0, 255);
    record.period.periodMode = true;
    record.period.periodOrCount = 10000;
    record.buddy = 1;
    record.repeat = 1;
    record.shape = 1;
    record.mode = 0;
    record.phaseShift = 0;
    record.pulseWidthAbsolute = 0;
    record.pulseWidth = 100;
    record.pulseSpeed = 100;
}

QVariant SingleChasePresetTemplate::doGetValue(const BurstParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.baseColour
                                                             : record.topColour);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Density))
        return double(record.pulseWidth) / 100.0;
    if (key == PropertyKey(PropertyKind::Direction))
        return uint(record.mode != 0 ? 1 : 0);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void SingleChasePresetTemplate::doSetValue(BurstParams& record, PropertyKey key,
                                           const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.baseColour : record.topColour) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(
                PresetTemplates::limitedTo(*time, singleChaseMinimumLoop, singleChaseMaximumLoop));
    } else if (key == PropertyKey(PropertyKind::Density)) {
        if (const auto density = PresetTemplates::doubleFromVariant(value))
            record.pulseWidth = singleChasePulseWidth(*density);
    } else if (key == PropertyKey(PropertyKind::Direction)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.mode = *direction != 0 ? 1 : 0;
    }
}

void SingleChasePresetTemplate::doRandomise(BurstParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.baseColour = pair.first;
    record.topColour = pair.second;
    record.period.periodOrCount =
        std::uint32_t(PresetTemplates::limitedTo(std::int64_t(1000) * draws.uniformInt(1, 30),
                                                 singleChaseMinimumLoop, singleChaseMaximumLoop));
    record.pulseWidth = singleChasePulseWidth(double(draws.uniformInt(10, 100)) / 100.0);
    record.mode = draws.uniformInt(0, 1) != 0 ? 1 : 0;
}

QIcon SingleChasePresetTemplate::doGetIcon(const BurstParams& record, const QSize& size) const
{
    return QIcon(BurstPreset::icon(record, size.width(), size.height()));
}
