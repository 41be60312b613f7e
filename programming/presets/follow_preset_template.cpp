#include "programming/presets/follow_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/wave_shape_style.h"

#include "scheduling/random_colour_parameters.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

FollowPresetTemplate::FollowPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList FollowPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Wave")};
}

const PresetTemplates::PropertyDescriptors& FollowPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 1000, 3600000},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::RepeatCount), 2, 20,
                                                 false},
        PresetTemplates::waveStyleProperty(),
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Direction),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Forwards")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Backwards")}}},
    };
    return properties;
}

void FollowPresetTemplate::doWriteDefaults(WaveParams& record)
{
    record.colour1 = RGBData::fromRgb(0, 0, 255);
    record.colour0 = RGBData::fromRgb(0, 255, 255);
    record.period.periodMode = true;
    record.period.periodOrCount = 10000;
    record.value1 = 0;
    record.repeatCount = 3;
    record.value2 = 1;
    record.shape = 3;
    record.direction = 0;
    record.flag = 0;
    record.density = 100;
    record.value3 = 0;
}

QVariant FollowPresetTemplate::doGetValue(const WaveParams& record, PropertyKey key) const
{
    // Colour 0 is the background, any other index the wave's colour.
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.colour0 : record.colour1);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(2);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::RepeatCount))
        return uint(record.repeatCount);
    if (key == PropertyKey(PropertyKind::Style))
        return uint(PresetTemplates::waveStyleOfShape(record.shape));
    if (key == PropertyKey(PropertyKind::Direction))
        return uint(record.direction != 0 ? 1 : 0);
    return QVariant();
}

void FollowPresetTemplate::doSetValue(WaveParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.colour0 : record.colour1) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto ms = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount =
                std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(*ms, 1000, 3600000));
    } else if (key == PropertyKey(PropertyKind::RepeatCount)) {
        if (const auto count = PresetTemplates::unsignedFromVariant(value))
            record.repeatCount =
                std::uint16_t(PresetTemplates::limitedTo<std::uint32_t>(*count, 2, 20));
    } else if (key == PropertyKey(PropertyKind::Style)) {
        if (const auto style = PresetTemplates::unsignedFromVariant(value))
            record.shape = PresetTemplates::waveShapeForStyle(*style);
    } else if (key == PropertyKey(PropertyKind::Direction)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.direction = *direction != 0 ? 1 : 0;
    }
}

void FollowPresetTemplate::doRandomise(WaveParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = randomColourPair(draws.sourceValue());
    record.colour0 = pair.first;
    record.colour1 = pair.second;
    record.period.periodOrCount = 1000u * std::uint32_t(draws.uniformInt(1, 30));
    record.repeatCount = std::uint16_t(draws.uniformInt(2, 5));
    record.shape = PresetTemplates::waveShapeForStyle(std::uint32_t(draws.uniformInt(0, 3)));
    record.direction = draws.uniformInt(0, 1) != 0 ? 1 : 0;
}

QIcon FollowPresetTemplate::doGetIcon(const WaveParams& record, const QSize& size) const
{
    return QIcon(ColourOnColourPreset::icon(record, size.width(), size.height()));
}
