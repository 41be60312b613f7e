#include "programming/presets/rainbow_halo_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t rainbowHaloMinimumLoop = 1000;
constexpr std::int64_t rainbowHaloMaximumLoop = 3600000;

std::uint32_t rainbowHaloLoop(std::int64_t time)
{
    return std::uint32_t(
        PresetTemplates::limitedTo(time, rainbowHaloMinimumLoop, rainbowHaloMaximumLoop));
}

} // namespace

RainbowHaloPresetTemplate::RainbowHaloPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList RainbowHaloPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Halo")};
}

const PresetTemplates::PropertyDescriptors& RainbowHaloPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), rainbowHaloMinimumLoop,
                                      rainbowHaloMaximumLoop},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Direction),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Forwards")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Backwards")}}},
    };
    return properties;
}

// A radial contour (type 1) repeating half a time as a sawtooth (style 1).
void RainbowHaloPresetTemplate::doWriteDefaults(Rainbow2DParams& record)
{
    record.startColour = RGBData::fromRgb(255, 0, 0);
    record.period.periodMode = true;
    record.period.periodOrCount = 10000;
    record.contour.type = 1;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(32768);
    record.contour.setRepeatStyle(1);
    record.direction = 0;
}

QVariant RainbowHaloPresetTemplate::doGetValue(const Rainbow2DParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Direction))
        return uint(record.direction != 0 ? 1 : 0);
    return QVariant();
}

void RainbowHaloPresetTemplate::doSetValue(Rainbow2DParams& record, PropertyKey key,
                                           const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = rainbowHaloLoop(*time);
    } else if (key == PropertyKey(PropertyKind::Direction)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.direction = *direction != 0 ? 1 : 0;
    }
}

void RainbowHaloPresetTemplate::doRandomise(Rainbow2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    record.period.periodOrCount = rainbowHaloLoop(1000 * std::int64_t(draws.uniformInt(1, 120)));
    record.direction = draws.uniformInt(0, 1) != 0 ? 1 : 0;
}

QIcon RainbowHaloPresetTemplate::doGetIcon(const Rainbow2DParams& record, const QSize& size) const
{
    return QIcon(Rainbow2dPreset::icon(record, size.width(), size.height()));
}
