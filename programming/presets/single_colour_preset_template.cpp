#include "programming/presets/single_colour_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

SingleColourPresetTemplate::SingleColourPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList SingleColourPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Static"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Uniform")};
}

const PresetTemplates::PropertyDescriptors& SingleColourPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
    };
    return properties;
}

// shape is the intensity effect, value1 and value2 the level and depth level, value3 the spread
// mode, flag backwards, value4 and value5 the grouping words.
void SingleColourPresetTemplate::doWriteDefaults(ColourParams& record)
{
    record.colour = RGBData::fromRgb(255, 0, 0);
    record.period.periodMode = true;
    record.period.periodOrCount = 1000;
    record.shape = 0;
    record.value1 = 128;
    record.value2 = 128;
    record.value3 = 0;
    record.flag = 0;
    record.value4 = 1;
    record.value5 = 1;
}

QVariant SingleColourPresetTemplate::doGetValue(const ColourParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(record.colour);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 1;
    return QVariant();
}

void SingleColourPresetTemplate::doSetValue(ColourParams& record, PropertyKey key,
                                            const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.colour = *colour;
    }
}

void SingleColourPresetTemplate::doRandomise(ColourParams& record)
{
    PresetTemplates::RandomDraws draws;
    const float hue = draws.uniformFloat();
    const float saturation = draws.uniformFloat();
    record.colour = PresetTemplates::hsvColour(hue, saturation, 1.0f);
}

QIcon SingleColourPresetTemplate::doGetIcon(const ColourParams& record, const QSize& size) const
{
    return QIcon(ColourPreset::icon(record, size.width(), size.height()));
}
