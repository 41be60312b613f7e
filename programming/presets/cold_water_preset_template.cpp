#include "programming/presets/cold_water_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t coldWaterMinimumLoop = 30000;
constexpr std::int64_t coldWaterMaximumLoop = 300000;

} // namespace

ColdWaterPresetTemplate::ColdWaterPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList ColdWaterPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Nature"),
            QCoreApplication::translate("PresetTemplates", "Organic"),
            QCoreApplication::translate("PresetTemplates", "Water")};
}

const PresetTemplates::PropertyDescriptors& ColdWaterPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), coldWaterMinimumLoop,
                                      coldWaterMaximumLoop},
    };
    return properties;
}

void ColdWaterPresetTemplate::doWriteDefaults(PerlinNoiseParams& record)
{
    record.period.periodMode = true;
    record.period.periodOrCount = 60000;
    record.phaseShift = 0;
    record.xScale = 2.0f;
    record.yScale = 2.0f;
    record.rate = 8.0f;
    record.depth = 2;
    record.value1 = 1;
    record.seed = 7463;
    record.gradient.clear();
    record.gradient.addPoint(0, RGBData::fromRgb(0, 17, 255));
    record.gradient.addPoint(16383, RGBData::fromRgb(37, 142, 255));
    record.gradient.addPoint(32767, RGBData::fromRgb(59, 203, 255));
    record.gradient.addPoint(45874, RGBData::fromRgb(40, 137, 255));
    record.gradient.addPoint(58981, RGBData::fromRgb(255, 255, 255));
}

QVariant ColdWaterPresetTemplate::doGetValue(const PerlinNoiseParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    return QVariant();
}

void ColdWaterPresetTemplate::doSetValue(PerlinNoiseParams& record, PropertyKey key,
                                         const QVariant& value)
{
    if (key != PropertyKey(PropertyKind::LoopTime))
        return;
    if (const auto time = PresetTemplates::millisecondsFromVariant(value))
        record.period.periodOrCount = std::uint32_t(
            PresetTemplates::limitedTo(*time, coldWaterMinimumLoop, coldWaterMaximumLoop));
}

void ColdWaterPresetTemplate::doRandomise(PerlinNoiseParams& record)
{
    PresetTemplates::RandomDraws draws;
    record.period.periodOrCount = std::uint32_t(draws.uniformInt(30, 120)) * 1000u;
}

QIcon ColdWaterPresetTemplate::doGetIcon(const PerlinNoiseParams& record, const QSize& size) const
{
    return QIcon(GradientNoisePreset::iconPixmap(record, size.width(), size.height()));
}
