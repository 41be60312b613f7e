#include "programming/presets/halo_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/wave_shape_style.h"

#include "scheduling/random_colour_parameters.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

HaloPresetTemplate::HaloPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList HaloPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Halo"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& HaloPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 1000, 3600000},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Count), 1, 20, false},
        PresetTemplates::waveStyleProperty(),
    };
    return properties;
}

void HaloPresetTemplate::doWriteDefaults(Wave2DParams& record)
{
    record.topColour = RGBData::fromRgb(255, 255, 255);
    record.backgroundColour = RGBData::fromRgb(0, 0, 255);
    record.period.periodMode = true;
    record.period.periodOrCount = 5000;
    record.phaseShift = 0;
    record.contour.type = 1;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(32768);
    record.contour.setRepeatStyle(1);
    record.shape = 1;
    record.pulseWidth = 100;
    record.direction = 0;
    record.invertPulse = 0;
}

QVariant HaloPresetTemplate::doGetValue(const Wave2DParams& record, PropertyKey key) const
{
    // Colour 0 is the background, any other index the rings' colour.
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.backgroundColour
                                                             : record.topColour);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(2);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    // The whole rings of the 16.16 repeat count.
    if (key == PropertyKey(PropertyKind::Count))
        return uint(record.contour.repeatCount() >> 16);
    if (key == PropertyKey(PropertyKind::Style))
        return uint(PresetTemplates::waveStyleOfShape(record.shape));
    return QVariant();
}

void HaloPresetTemplate::doSetValue(Wave2DParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.backgroundColour : record.topColour) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto ms = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount =
                std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(*ms, 1000, 3600000));
    } else if (key == PropertyKey(PropertyKind::Count)) {
        if (const auto count = PresetTemplates::unsignedFromVariant(value))
            record.contour.setRepeatCount(PresetTemplates::limitedTo<std::uint32_t>(*count, 1, 20) *
                                          65536u);
    } else if (key == PropertyKey(PropertyKind::Style)) {
        if (const auto style = PresetTemplates::unsignedFromVariant(value))
            record.shape = PresetTemplates::waveShapeForStyle(*style);
    }
}

void HaloPresetTemplate::doRandomise(Wave2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = randomColourPair(draws.sourceValue());
    record.backgroundColour = pair.first;
    record.topColour = pair.second;
    record.period.periodOrCount = 1000u * std::uint32_t(draws.uniformInt(1, 120));
    record.contour.setRepeatCount(std::uint32_t(draws.uniformInt(1, 5)) * 65536u);
    record.shape = PresetTemplates::waveShapeForStyle(std::uint32_t(draws.uniformInt(0, 3)));
}

QIcon HaloPresetTemplate::doGetIcon(const Wave2DParams& record, const QSize& size) const
{
    return QIcon(ColourOnColour2dPreset::icon(record, size.width(), size.height()));
}
