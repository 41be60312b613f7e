#include "programming/presets/rainbow_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t rainbowMinimumLoop = 1000;
constexpr std::int64_t rainbowMaximumLoop = 3600000;

std::uint32_t rainbowLoop(std::int64_t time)
{
    return std::uint32_t(PresetTemplates::limitedTo(time, rainbowMinimumLoop, rainbowMaximumLoop));
}

} // namespace

RainbowPresetTemplate::RainbowPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList RainbowPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Uniform")};
}

const PresetTemplates::PropertyDescriptors& RainbowPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), rainbowMinimumLoop,
                                      rainbowMaximumLoop},
    };
    return properties;
}

// The record's value1 is the spread mode, value4 the spread repeat (16.16), direction the spread
// direction, mode the reversed hue, value2 and value3 the group size and phase count.
void RainbowPresetTemplate::doWriteDefaults(RainbowParams& record)
{
    record.colour = RGBData::fromRgb(255, 0, 0);
    record.period.periodOrCount = 10000;
    record.period.periodMode = true;
    record.value1 = 0;
    record.value4 = 65536;
    record.direction = 0;
    record.mode = 0;
    record.value2 = 1;
    record.value3 = 1;
}

QVariant RainbowPresetTemplate::doGetValue(const RainbowParams& record, PropertyKey key) const
{
    // One colour, whatever the index.
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(record.colour);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 1;
    return QVariant();
}

void RainbowPresetTemplate::doSetValue(RainbowParams& record, PropertyKey key,
                                       const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.colour = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = rainbowLoop(*time);
    }
}

void RainbowPresetTemplate::doRandomise(RainbowParams& record)
{
    PresetTemplates::RandomDraws draws;
    // The colour stays.
    record.period.periodOrCount = rainbowLoop(1000 * std::int64_t(draws.uniformInt(1, 120)));
}

QIcon RainbowPresetTemplate::doGetIcon(const RainbowParams& record, const QSize& size) const
{
    return QIcon(RainbowPreset::icon(record, size.width(), size.height()));
}
