#include "programming/presets/shimmer_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/sparkle_preset.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// Speed 1 is a sparkle period of 500 ms, 0.01 one of 50000 ms.
double shimmerSpeed(double speed)
{
    return !(speed >= 0.01) ? 0.01 : std::min(speed, 1.0);
}

std::int32_t shimmerPeriod(double speed)
{
    return std::int32_t(std::trunc(500.0 / speed));
}

// The density in 16.16: 655 at 0.01 and below (and for NaN), 65536 above 1.
std::uint32_t shimmerDensity(double density)
{
    if (!(std::min(density, 1.0) > 0.01))
        return 655;
    if (density > 1.0)
        return 65536;
    return std::uint32_t(std::trunc(density * 65536.0));
}

} // namespace

ShimmerPresetTemplate::ShimmerPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList ShimmerPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Noisy"),
            QCoreApplication::translate("PresetTemplates", "Organic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& ShimmerPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Speed), 0.01, 1, 0.01, 0},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), 0.01, 1, 0.01, 0},
    };
    return properties;
}

// The speed in hundredths, round(50000 / period); a period that is no duration reads as the
// fastest speed rather than dividing by zero.
void ShimmerPresetTemplate::doSyncState(const SparkleParams& record)
{
    if (record.time <= 0) {
        m_speed = 1.0;
        return;
    }
    m_speed = double(std::lround(50000.0 / double(record.time))) / 100.0;
}

// colour0 is the background colour, colour1 the sparkle colour.
void ShimmerPresetTemplate::doWriteDefaults(SparkleParams& record)
{
    record.colour0 = RGBData::fromRgb(0, 0, 0);
    record.colour1 = RGBData::fromRgb(255, 235, 185);
    record.time = 10000;
    record.density = 19660;
}

QVariant ShimmerPresetTemplate::doGetValue(const SparkleParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.colour0 : record.colour1);
    if (key == PropertyKey(PropertyKind::Speed))
        return m_speed;
    if (key == PropertyKey(PropertyKind::Density))
        return double(record.density) / 65536.0;
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void ShimmerPresetTemplate::doSetValue(SparkleParams& record, PropertyKey key,
                                       const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.colour0 : record.colour1) = *colour;
    } else if (key == PropertyKey(PropertyKind::Speed)) {
        if (const auto speed = PresetTemplates::doubleFromVariant(value)) {
            m_speed = shimmerSpeed(*speed);
            record.time = shimmerPeriod(m_speed);
        }
    } else if (key == PropertyKey(PropertyKind::Density)) {
        if (const auto density = PresetTemplates::doubleFromVariant(value))
            record.density = shimmerDensity(*density);
    }
}

void ShimmerPresetTemplate::doRandomise(SparkleParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.colour0 = pair.first;
    record.colour1 = pair.second;
    m_speed = shimmerSpeed(double(draws.uniformInt(1, 20)) / 20.0);
    record.time = shimmerPeriod(m_speed);
    record.density = shimmerDensity(double(draws.uniformInt(1, 20)) / 20.0);
}

QIcon ShimmerPresetTemplate::doGetIcon(const SparkleParams& record, const QSize& size) const
{
    return QIcon(SparklePreset::icon(record, size.width(), size.height()));
}
