#include "programming/presets/plasma_web_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// The period of speed s is trunc(plasmaWebSpeedBase - 100000 s).
constexpr double plasmaWebSpeedBase = 105000;
constexpr std::size_t plasmaWebColourCount = 3;

std::uint16_t mirrored(std::uint16_t position)
{
    return std::uint16_t(65535u - position);
}

} // namespace

PlasmaWebPresetTemplate::PlasmaWebPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList PlasmaWebPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Organic")};
}

const PresetTemplates::PropertyDescriptors& PlasmaWebPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Speed), 0.02, 1, 0.1, 2},
    };
    return properties;
}

void PlasmaWebPresetTemplate::doWriteDefaults(PerlinNoiseParams& record)
{
    record.period.periodMode = true;
    record.period.periodOrCount = 15000;
    record.phaseShift = 0;
    record.xScale = 3.0f;
    record.yScale = 3.0f;
    record.rate = 10.0f;
    record.depth = 1;
    record.value1 = 0;
    record.seed = 1;
    record.gradient.clear();
    record.gradient.addPoint(m_dark, RGBData::fromRgb(0, 0, 0));
    record.gradient.addPoint(mirrored(m_dark), RGBData::fromRgb(0, 0, 0));
    record.gradient.addPoint(m_centre, RGBData::fromRgb(0, 245, 255));
    record.gradient.addPoint(m_inner, RGBData::fromRgb(0, 0, 255));
    record.gradient.addPoint(mirrored(m_inner), RGBData::fromRgb(0, 0, 255));
    record.gradient.addPoint(m_outer, RGBData::fromRgb(0, 0, 101));
    record.gradient.addPoint(mirrored(m_outer), RGBData::fromRgb(0, 0, 101));
}

QVariant PlasmaWebPresetTemplate::doGetValue(const PerlinNoiseParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour)) {
        if (key.index >= plasmaWebColourCount)
            return QVariant();
        const std::uint16_t position =
            key.index == 0 ? m_centre : (key.index == 1 ? m_inner : m_outer);
        return PresetTemplates::colourVariant(record.gradient.colourAt(position, false, nullptr));
    }
    if (key == PropertyKey(PropertyKind::Speed))
        return PresetTemplates::speedForPeriod(record.period.periodOrCount, plasmaWebSpeedBase);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return int(plasmaWebColourCount);
    return QVariant();
}

void PlasmaWebPresetTemplate::doSetValue(PerlinNoiseParams& record, PropertyKey key,
                                         const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        const auto colour = PresetTemplates::colourFromVariant(value);
        if (!colour || key.index >= plasmaWebColourCount)
            return;
        if (key.index == 0) {
            record.gradient.addPoint(m_centre, *colour);
        } else {
            const std::uint16_t position = key.index == 1 ? m_inner : m_outer;
            record.gradient.addPoint(position, *colour);
            record.gradient.addPoint(mirrored(position), *colour);
        }
    } else if (key == PropertyKey(PropertyKind::Speed)) {
        if (const auto speed = PresetTemplates::doubleFromVariant(value))
            record.period.periodOrCount =
                PresetTemplates::periodForSpeed(*speed, plasmaWebSpeedBase);
    }
}

void PlasmaWebPresetTemplate::doRandomise(PerlinNoiseParams& record)
{
    PresetTemplates::RandomDraws draws;
    const float values[plasmaWebColourCount] = {1.0f, 1.0f, 0.4f};
    for (std::size_t i = 0; i < plasmaWebColourCount; ++i)
        doSetValue(record, PropertyKey(PropertyKind::Colour, i),
                   PresetTemplates::colourVariant(
                       PresetTemplates::hsvColour(draws.uniformFloat(), 1.0f, values[i])));
    record.period.periodOrCount =
        PresetTemplates::periodForSpeed(double(draws.uniformInt(2, 20)) / 20.0, plasmaWebSpeedBase);
}

QIcon PlasmaWebPresetTemplate::doGetIcon(const PerlinNoiseParams& record, const QSize& size) const
{
    return QIcon(GradientNoisePreset::iconPixmap(record, size.width(), size.height()));
}
