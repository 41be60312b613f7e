#include "programming/presets/gradient_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include "scheduling/random_colour_parameters.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

GradientPresetTemplate::GradientPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList GradientPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Rotatable"),
            QCoreApplication::translate("PresetTemplates", "Static"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

namespace {

// Colour 0 is the gradient's end, any other index its start.
std::uint16_t gradientTemplatePosition(std::uint16_t index)
{
    return index == 0 ? 65535 : 0;
}

} // namespace

const PresetTemplates::PropertyDescriptors& GradientPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Angle), 0, 359, true},
    };
    return properties;
}

void GradientPresetTemplate::doWriteDefaults(Gradient2DParams& record)
{
    record.gradient.clear();
    record.gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
    record.gradient.addPoint(65535, RGBData::fromRgb(255, 255, 0));
    record.contour.type = 0;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(65536);
    record.contour.setRepeatStyle(2);
}

QVariant GradientPresetTemplate::doGetValue(const Gradient2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(
            record.gradient.colourAt(gradientTemplatePosition(key.index), false, nullptr));
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(2);
    // The stored angle runs the other way round: shown = 360 - stored. A stored angle beyond a
    // turn shows nothing.
    if (key == PropertyKey(PropertyKind::Angle)) {
        const std::uint16_t stored = record.contour.angle();
        return stored <= 360 ? QVariant(uint(360 - stored)) : QVariant();
    }
    return QVariant();
}

void GradientPresetTemplate::doSetValue(Gradient2DParams& record, PropertyKey key,
                                        const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.gradient.addPoint(gradientTemplatePosition(key.index), *colour);
    } else if (key == PropertyKey(PropertyKind::Angle)) {
        if (const auto angle = PresetTemplates::unsignedFromVariant(value))
            record.contour.setAngle(
                std::uint16_t(360 - PresetTemplates::limitedTo<std::uint32_t>(*angle, 0, 359)));
    }
}

void GradientPresetTemplate::doRandomise(Gradient2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = randomColourPair(draws.sourceValue());
    record.gradient.addPoint(0, pair.first);
    record.gradient.addPoint(65535, pair.second);
    record.contour.setAngle(std::uint16_t(360 - 45 * draws.uniformInt(0, 7)));
}

QIcon GradientPresetTemplate::doGetIcon(const Gradient2DParams& record, const QSize& size) const
{
    return QIcon(Gradient2dPreset::icon(record, size.width(), size.height()));
}
