#include "programming/presets/chase_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <cmath>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t chaseTemplateMinimumLoop = 500;
constexpr std::int64_t chaseTemplateMaximumLoop = 3600000;

} // namespace

ChasePresetTemplate::ChasePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList ChasePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Wave")};
}

const PresetTemplates::PropertyDescriptors& ChasePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), chaseTemplateMinimumLoop,
                                      chaseTemplateMaximumLoop},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), 0.01, 1, 0.01, 0},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Direction),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Forwards")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Backwards")}}},
    };
    return properties;
}

// The record's colour0 is the background, colour1 the top colour.
void ChasePresetTemplate::doWriteDefaults(WaveParams& record)
{
    record.colour1 = RGBData::fromRgb(255, 0, 0);
    record.colour0 = RGBData::fromRgb(255, 255, 0);
    record.period.periodOrCount = 10000;
    record.value1 = 1;
    record.repeatCount = 1;
    record.period.periodMode = true;
    record.value2 = 1;
    record.shape = 1;
    record.direction = 0;
    record.flag = 0;
    record.density = 100;
}

QVariant ChasePresetTemplate::doGetValue(const WaveParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.colour0 : record.colour1);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Density))
        return double(record.density) / 100.0;
    if (key == PropertyKey(PropertyKind::Direction))
        return uint(record.direction != 0 ? 1 : 0);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void ChasePresetTemplate::doSetValue(WaveParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.colour0 : record.colour1) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(PresetTemplates::limitedTo(
                *time, chaseTemplateMinimumLoop, chaseTemplateMaximumLoop));
    } else if (key == PropertyKey(PropertyKind::Density)) {
        // Stored as given, only kept within what the field holds.
        if (const auto density = PresetTemplates::doubleFromVariant(value))
            record.density = PresetTemplates::truncatedUnsigned16(*density * 100.0);
    } else if (key == PropertyKey(PropertyKind::Direction)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.direction = *direction != 0 ? 1 : 0;
    }
}

void ChasePresetTemplate::doRandomise(WaveParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.colour0 = pair.first;
    record.colour1 = pair.second;
    record.period.periodOrCount = std::uint32_t(draws.uniformInt(1, 30)) * 1000u;
    // In double precision, as a fraction: 29 gives 28.
    record.density = std::uint16_t(std::trunc(double(draws.uniformInt(1, 100)) / 100.0 * 100.0));
    record.direction = draws.uniformInt(0, 1) == 1 ? 1 : 0;
}

QIcon ChasePresetTemplate::doGetIcon(const WaveParams& record, const QSize& size) const
{
    return QIcon(ColourOnColourPreset::icon(record, size.width(), size.height()));
}
