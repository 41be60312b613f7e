#include "programming/presets/aurora_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::uint16_t auroraColourCount = 3;
constexpr std::int64_t auroraMinimumLoop = 10000;
constexpr std::int64_t auroraMaximumLoop = 300000;

// The list entry of colour i: the odd entries, between the black ones.
std::size_t auroraEntry(std::size_t colour)
{
    return 2 * colour + 1;
}

} // namespace

AuroraPresetTemplate::AuroraPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList AuroraPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Nature"),
            QCoreApplication::translate("PresetTemplates", "Space"),
            QCoreApplication::translate("PresetTemplates", "Vertical")};
}

const PresetTemplates::PropertyDescriptors& AuroraPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), auroraMinimumLoop,
                                      auroraMaximumLoop},
    };
    return properties;
}

void AuroraPresetTemplate::doWriteDefaults(GradientMeshParams& record)
{
    const RGBData black = RGBData::fromRgb(0, 0, 0);
    record.colours = {black, RGBData::fromRgb(0, 193, 0),  black, RGBData::fromRgb(0, 81, 255),
                      black, RGBData::fromRgb(117, 0, 77), black};
    record.period.periodMode = true;
    record.period.periodOrCount = 60000;
    record.meshWidth = 8;
    record.meshHeight = 2;
    record.flag1 = 0;
    record.value1 = 8;
    record.word1 = 65536;
    record.word2 = 32768;
    record.flag2 = 1;
    record.value2 = 4;
    record.value3 = 28313;
}

QVariant AuroraPresetTemplate::doGetValue(const GradientMeshParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < auroraColourCount && auroraEntry(key.index) < record.colours.size()
                   ? PresetTemplates::colourVariant(record.colours[auroraEntry(key.index)])
                   : QVariant();
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return int(auroraColourCount);
    return QVariant();
}

void AuroraPresetTemplate::doSetValue(GradientMeshParams& record, PropertyKey key,
                                      const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        const auto colour = PresetTemplates::colourFromVariant(value);
        if (colour && key.index < auroraColourCount &&
            auroraEntry(key.index) < record.colours.size())
            record.colours[auroraEntry(key.index)] = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(
                PresetTemplates::limitedTo(*time, auroraMinimumLoop, auroraMaximumLoop));
    }
}

void AuroraPresetTemplate::doRandomise(GradientMeshParams& record)
{
    PresetTemplates::RandomDraws draws;
    const std::vector<RGBData> palette = draws.palette(auroraColourCount);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (auroraEntry(i) < record.colours.size())
            record.colours[auroraEntry(i)] = palette[i];
    }
    record.period.periodOrCount = std::uint32_t(draws.uniformInt(10, 120)) * 1000u;
}

QIcon AuroraPresetTemplate::doGetIcon(const GradientMeshParams& record, const QSize& size) const
{
    return QIcon(GradientMeshPreset::iconPixmap(record, size.width(), size.height()));
}
