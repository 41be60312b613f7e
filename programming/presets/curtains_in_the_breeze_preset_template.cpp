#include "programming/presets/curtains_in_the_breeze_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include "scheduling/random_colour_parameters.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

CurtainsInTheBreezePresetTemplate::CurtainsInTheBreezePresetTemplate(
    const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList CurtainsInTheBreezePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Vertical")};
}

const PresetTemplates::PropertyDescriptors& CurtainsInTheBreezePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 10000, 300000},
    };
    return properties;
}

void CurtainsInTheBreezePresetTemplate::doWriteDefaults(GradientMeshParams& record)
{
    record.colours = {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 0, 0)};
    record.period.periodMode = true;
    record.period.periodOrCount = 60000;
    record.meshWidth = 1;
    record.meshHeight = 2;
    record.flag1 = 1;
    record.value1 = 4;
    record.word1 = 65536;
    record.word2 = 65536;
    record.flag2 = 1;
    record.value2 = 16;
    record.value3 = 1;
}

QVariant CurtainsInTheBreezePresetTemplate::doGetValue(const GradientMeshParams& record,
                                                       PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < record.colours.size()
                   ? PresetTemplates::colourVariant(record.colours[key.index])
                   : QVariant();
    // Only the first colour is offered; the second stays black.
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(1);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    return QVariant();
}

void CurtainsInTheBreezePresetTemplate::doSetValue(GradientMeshParams& record, PropertyKey key,
                                                   const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (key.index >= record.colours.size())
            return;
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.colours[key.index] = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto ms = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount =
                std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(*ms, 10000, 300000));
    }
}

void CurtainsInTheBreezePresetTemplate::doRandomise(GradientMeshParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto palette =
        randomColours(RandomColourParameters::makeHueOnly(1, std::int32_t(draws.sourceValue())));
    if (record.colours.empty())
        record.colours.resize(1);
    if (!palette.empty())
        record.colours[0] = palette[0];
    record.period.periodOrCount = 1000u * std::uint32_t(draws.uniformInt(10, 120));
}

QIcon CurtainsInTheBreezePresetTemplate::doGetIcon(const GradientMeshParams& record,
                                                   const QSize& size) const
{
    return QIcon(GradientMeshPreset::iconPixmap(record, size.width(), size.height()));
}
