#include "programming/presets/strobe_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/strobe_preset.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <limits>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr double strobeMinimumDensity = 0.1;
constexpr double strobeMaximumDensity = 1.0;

// trunc(period x density), keeping only the low 16 bits.
std::int32_t strobeOnTime(std::int32_t period, double density)
{
    const double product = std::trunc(double(period) * density);
    if (!std::isfinite(product))
        return 0;
    return std::int32_t(std::int64_t(product) & 0xFFFF);
}

} // namespace

StrobePresetTemplate::StrobePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList StrobePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Uniform")};
}

const PresetTemplates::PropertyDescriptors& StrobePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 200, 10000},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), strobeMinimumDensity,
                                         strobeMaximumDensity, 0.01, 0},
    };
    return properties;
}

// Without a positive loop time the density cannot be read back and keeps its value.
void StrobePresetTemplate::doSyncState(const StrobeParams& record)
{
    if (record.loopTime > 0)
        m_density = double(record.onTime) / double(record.loopTime);
}

void StrobePresetTemplate::doWriteDefaults(StrobeParams& record)
{
    record.colour = RGBData::fromRgb(255, 255, 255);
    record.loopTime = 1000;
    record.onTime = 100;
    record.flag = 0;
}

QVariant StrobePresetTemplate::doGetValue(const StrobeParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(record.colour);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return int(record.loopTime);
    if (key == PropertyKey(PropertyKind::Density))
        return m_density;
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 1;
    return QVariant();
}

void StrobePresetTemplate::doSetValue(StrobeParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.colour = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        // Not limited to the editor's range; only kept within what the field holds.
        if (const auto time = PresetTemplates::millisecondsFromVariant(value)) {
            record.loopTime = std::int32_t(PresetTemplates::limitedTo<std::int64_t>(
                *time, std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max()));
            record.onTime = strobeOnTime(record.loopTime, m_density);
        }
    } else if (key == PropertyKey(PropertyKind::Density)) {
        if (const auto density = PresetTemplates::doubleFromVariant(value)) {
            m_density =
                PresetTemplates::limitedTo(*density, strobeMinimumDensity, strobeMaximumDensity);
            record.onTime = strobeOnTime(record.loopTime, m_density);
        }
    }
}

void StrobePresetTemplate::doRandomise(StrobeParams& record)
{
    PresetTemplates::RandomDraws draws;
    record.colour = PresetTemplates::hsvColour(draws.uniformFloat(), 1, 1);
    record.loopTime = 1000 * draws.uniformInt(1, 10);
    record.onTime = strobeOnTime(record.loopTime, m_density);
    m_density = PresetTemplates::limitedTo(draws.uniformInt(1, 10) / 10.0, strobeMinimumDensity,
                                           strobeMaximumDensity);
    record.onTime = strobeOnTime(record.loopTime, m_density);
}

QIcon StrobePresetTemplate::doGetIcon(const StrobeParams& record, const QSize& size) const
{
    return QIcon(StrobePreset::icon(record, size.width(), size.height()));
}
