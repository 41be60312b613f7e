#include "programming/presets/vignette_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <cstdint>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// The contour type whose 32-bit value holds the vignette strength (16.16).
constexpr std::uint16_t vignetteContourType = 7;

} // namespace

VignettePresetTemplate::VignettePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList VignettePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Static"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& VignettePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Strength), 0.1, 1, 0.1, 2},
    };
    return properties;
}

void VignettePresetTemplate::doWriteDefaults(Gradient2DParams& record)
{
    record.gradient.clear();
    record.gradient.addPoint(m_innerPosition, RGBData::fromRgb(255, 255, 0));
    record.gradient.addPoint(m_outerPosition, RGBData::fromRgb(255, 0, 0));
    record.contour.type = vignetteContourType;
    record.contour.setValue(32768);
}

QVariant VignettePresetTemplate::doGetValue(const Gradient2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(record.gradient.colourAt(
            key.index == 0 ? m_innerPosition : m_outerPosition, false, nullptr));
    if (key == PropertyKey(PropertyKind::Strength))
        return record.contour.value() / 65536.0;
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void VignettePresetTemplate::doSetValue(Gradient2DParams& record, PropertyKey key,
                                        const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.gradient.addPoint(key.index == 0 ? m_innerPosition : m_outerPosition, *colour);
    } else if (key == PropertyKey(PropertyKind::Strength)) {
        // Not limited to the editor's range; only kept within what the field holds.
        if (const auto strength = PresetTemplates::doubleFromVariant(value))
            record.contour.setValue(PresetTemplates::truncatedUnsigned(*strength * 65536));
    }
}

void VignettePresetTemplate::doRandomise(Gradient2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.gradient.addPoint(m_innerPosition, pair.first);
    record.gradient.addPoint(m_outerPosition, pair.second);
    record.contour.setValue(
        PresetTemplates::truncatedUnsigned(draws.uniformInt(2, 20) / 20.0 * 65536));
}

QIcon VignettePresetTemplate::doGetIcon(const Gradient2DParams& record, const QSize& size) const
{
    return QIcon(Gradient2dPreset::icon(record, size.width(), size.height()));
}
