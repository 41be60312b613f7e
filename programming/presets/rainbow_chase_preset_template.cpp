#include "programming/presets/rainbow_chase_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t rainbowChaseMinimumLoop = 1000;
constexpr std::int64_t rainbowChaseMaximumLoop = 3600000;

std::uint32_t rainbowChaseLoop(std::int64_t time)
{
    return std::uint32_t(
        PresetTemplates::limitedTo(time, rainbowChaseMinimumLoop, rainbowChaseMaximumLoop));
}

} // namespace

RainbowChasePresetTemplate::RainbowChasePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList RainbowChasePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic")};
}

const PresetTemplates::PropertyDescriptors& RainbowChasePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), rainbowChaseMinimumLoop,
                                      rainbowChaseMaximumLoop},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Direction),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Forwards")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Backwards")}}},
    };
    return properties;
}

// The record's value1 is the spread mode, value4 the spread repeat (16.16), direction the spread
// direction, mode the reversed hue, value2 and value3 the group size and phase count.
void RainbowChasePresetTemplate::doWriteDefaults(RainbowParams& record)
{
    record.colour = RGBData::fromRgb(255, 0, 0);
    record.period.periodOrCount = 10000;
    record.period.periodMode = true;
    record.value1 = 1;
    record.value4 = 65536;
    record.direction = 0;
    record.mode = 0;
    record.value2 = 1;
    record.value3 = 1;
}

QVariant RainbowChasePresetTemplate::doGetValue(const RainbowParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Direction))
        return uint(record.direction != 0 ? 1 : 0);
    return QVariant();
}

void RainbowChasePresetTemplate::doSetValue(RainbowParams& record, PropertyKey key,
                                            const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = rainbowChaseLoop(*time);
    } else if (key == PropertyKey(PropertyKind::Direction)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.direction = *direction != 0 ? 1 : 0;
    }
}

void RainbowChasePresetTemplate::doRandomise(RainbowParams& record)
{
    PresetTemplates::RandomDraws draws;
    record.period.periodOrCount = rainbowChaseLoop(1000 * std::int64_t(draws.uniformInt(1, 60)));
    record.direction = draws.uniformInt(0, 1) != 0 ? 1 : 0;
}

QIcon RainbowChasePresetTemplate::doGetIcon(const RainbowParams& record, const QSize& size) const
{
    return QIcon(RainbowPreset::icon(record, size.width(), size.height()));
}
