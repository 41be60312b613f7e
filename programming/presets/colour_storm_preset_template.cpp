#include "programming/presets/colour_storm_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <algorithm>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

ColourStormPresetTemplate::ColourStormPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList ColourStormPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract")};
}

const PresetTemplates::PropertyDescriptors& ColourStormPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::ColourCount), 3, 10,
                                                 false},
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 30000, 300000},
    };
    return properties;
}

void ColourStormPresetTemplate::doSyncState(const PerlinNoiseParams& record)
{
    // The points' map is ordered by position.
    m_colours.clear();
    for (const auto& point : record.gradient.getPoints())
        m_colours.push_back(point.second.colour);
    m_colourCount = std::uint32_t(m_colours.size());
}

void ColourStormPresetTemplate::doWriteDefaults(PerlinNoiseParams& record)
{
    record.gradient.clear();
    record.gradient.addPoint(0, RGBData::fromRgb(166, 0, 255));
    record.gradient.addPoint(13107, RGBData::fromRgb(55, 0, 255));
    record.gradient.addPoint(26214, RGBData::fromRgb(255, 0, 0));
    record.gradient.addPoint(39321, RGBData::fromRgb(242, 255, 0));
    record.gradient.addPoint(52428, RGBData::fromRgb(0, 112, 255));
    record.gradient.addPoint(65535, RGBData::fromRgb(255, 0, 0));
    record.period.periodMode = true;
    record.period.periodOrCount = 60000;
    record.phaseShift = 0;
    record.xScale = 2.0f;
    record.yScale = 2.0f;
    record.rate = 24.0f;
    record.depth = 1;
    record.value1 = 1;
    record.seed = 1015;
}

QVariant ColourStormPresetTemplate::doGetValue(const PerlinNoiseParams& record,
                                               PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(m_colourCount);
    if (key.is(PropertyKind::Colour))
        return key.index < m_colourCount && key.index < m_colours.size()
                   ? PresetTemplates::colourVariant(m_colours[key.index])
                   : QVariant();
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    return QVariant();
}

void ColourStormPresetTemplate::resizeColours(std::uint32_t count)
{
    m_colours.resize(count, RGBData::fromRgb(0, 0, 0));
    m_colourCount = count;
}

void ColourStormPresetTemplate::rebuildGradient(PerlinNoiseParams& record) const
{
    record.gradient.clear();
    const std::size_t n = std::min<std::size_t>(m_colourCount, m_colours.size());
    // A single colour sits at 0; only two or more are spread over the axis.
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint16_t position = n < 2 ? 0 : std::uint16_t(k * 65535 / (n - 1));
        record.gradient.addPoint(position, m_colours[k]);
    }
}

void ColourStormPresetTemplate::doSetValue(PerlinNoiseParams& record, PropertyKey key,
                                           const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::ColourCount)) {
        if (const auto count = PresetTemplates::unsignedFromVariant(value)) {
            resizeColours(PresetTemplates::limitedTo<std::uint32_t>(*count, 3, 10));
            rebuildGradient(record);
        }
    } else if (key.is(PropertyKind::Colour)) {
        if (key.index >= m_colourCount || key.index >= m_colours.size())
            return;
        if (const auto colour = PresetTemplates::colourFromVariant(value)) {
            m_colours[key.index] = *colour;
            rebuildGradient(record);
        }
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto ms = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount =
                std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(*ms, 30000, 300000));
    }
}

void ColourStormPresetTemplate::doRandomise(PerlinNoiseParams& record)
{
    PresetTemplates::RandomDraws draws;
    resizeColours(std::uint32_t(draws.uniformInt(3, 10)));
    // Consecutive hues differ by 60 to 300 degrees.
    float hue = draws.uniformFloat();
    for (RGBData& colour : m_colours) {
        hue = hue + 1.0f / 6.0f + (2.0f / 3.0f) * draws.uniformFloat();
        colour = PresetTemplates::hsvColour(hue, 1.0f, 1.0f);
    }
    record.period.periodOrCount = 1000u * std::uint32_t(draws.uniformInt(30, 120));
    rebuildGradient(record);
}

QIcon ColourStormPresetTemplate::doGetIcon(const PerlinNoiseParams& record, const QSize& size) const
{
    return QIcon(GradientNoisePreset::iconPixmap(record, size.width(), size.height()));
}
