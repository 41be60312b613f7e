#include "programming/presets/fluctuation_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include "scheduling/random_colour_parameters.h"

#include <QCoreApplication>

#include <algorithm>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

FluctuationPresetTemplate::FluctuationPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList FluctuationPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Uniform")};
}

const PresetTemplates::PropertyDescriptors& FluctuationPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::ColourCount), 3, 10,
                                                 false},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 16000, 300000},
    };
    return properties;
}

void FluctuationPresetTemplate::doSyncState(const GradientMeshParams& record)
{
    // Colours beyond the record's count stay remembered.
    if (m_remembered.size() < record.colours.size())
        m_remembered.resize(record.colours.size());
    std::copy(record.colours.begin(), record.colours.end(), m_remembered.begin());
}

void FluctuationPresetTemplate::doWriteDefaults(GradientMeshParams& record)
{
    record.colours = {RGBData::fromRgb(84, 255, 45), RGBData::fromRgb(54, 255, 185),
                      RGBData::fromRgb(62, 106, 255)};
    record.period.periodMode = true;
    record.period.periodOrCount = 64000;
    record.meshWidth = 1;
    record.meshHeight = 1;
    record.flag1 = 0;
    record.value1 = 32;
    record.word1 = 14641;
    record.word2 = 62175;
    record.flag2 = 0;
    record.value2 = 1;
    record.value3 = 15611;
}

QVariant FluctuationPresetTemplate::doGetValue(const GradientMeshParams& record,
                                               PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < record.colours.size()
                   ? PresetTemplates::colourVariant(record.colours[key.index])
                   : QVariant();
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(record.colours.size());
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    return QVariant();
}

namespace {

// The record's list resized to n, the entries it gains taken from the remembered ones.
void setFluctuationCount(GradientMeshParams& record, std::vector<RGBData>& remembered,
                         std::size_t n)
{
    if (remembered.size() < n)
        remembered.resize(n, RGBData::fromRgb(0, 0, 0));
    const std::size_t before = record.colours.size();
    record.colours.resize(n);
    for (std::size_t k = before; k < n; ++k)
        record.colours[k] = remembered[k];
}

} // namespace

void FluctuationPresetTemplate::doSetValue(GradientMeshParams& record, PropertyKey key,
                                           const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (key.index >= record.colours.size())
            return;
        if (const auto colour = PresetTemplates::colourFromVariant(value)) {
            if (m_remembered.size() <= key.index)
                m_remembered.resize(std::size_t(key.index) + 1, RGBData::fromRgb(0, 0, 0));
            m_remembered[key.index] = *colour;
            record.colours[key.index] = *colour;
        }
    } else if (key == PropertyKey(PropertyKind::ColourCount)) {
        if (const auto count = PresetTemplates::unsignedFromVariant(value))
            setFluctuationCount(record, m_remembered,
                                PresetTemplates::limitedTo<std::uint32_t>(*count, 3, 10));
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto ms = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount =
                std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(*ms, 16000, 300000));
    }
}

void FluctuationPresetTemplate::doRandomise(GradientMeshParams& record)
{
    PresetTemplates::RandomDraws draws;
    const int n = draws.uniformInt(3, 10);
    setFluctuationCount(record, m_remembered, std::size_t(n));
    const auto palette =
        randomColours(RandomColourParameters::makeHueOnly(n, std::int32_t(draws.sourceValue())));
    m_remembered = palette;
    record.colours = palette;
    record.period.periodOrCount = 1000u * std::uint32_t(draws.uniformInt(16, 120));
}

QIcon FluctuationPresetTemplate::doGetIcon(const GradientMeshParams& record,
                                           const QSize& size) const
{
    return QIcon(GradientMeshPreset::iconPixmap(record, size.width(), size.height()));
}
