#include "programming/presets/magma_flow_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

struct MagmaFlowPoint
{
    double base;
    RGBData colour;
};

// Each point sits at trunc(base^p x 65535) for the exponent p of the strength.
const std::array<MagmaFlowPoint, 9> magmaFlowPoints = {{
    {0.12336919203479058, RGBData::fromRgb(255, 255, 255)},
    {0.18831158922713054, RGBData::fromRgb(255, 252, 198)},
    {0.26297398336766614, RGBData::fromRgb(255, 238, 54)},
    {0.34090180819409477, RGBData::fromRgb(255, 158, 32)},
    {0.42319371328297856, RGBData::fromRgb(255, 0, 0)},
    {0.503242542153048, RGBData::fromRgb(0, 0, 0)},
    {0.5681696803234912, RGBData::fromRgb(0, 0, 0)},
    {0.6395971618219272, RGBData::fromRgb(58, 46, 84)},
    {0.983764400701915, RGBData::fromRgb(188, 165, 187)},
}};

double magmaFlowStrength(const PerlinNoiseParams& record)
{
    return (double(record.rate) - 20.0) / 100.0;
}

// The strength is limited to 0.01..1 (NaN counts as the lower end) and stored in the rate.
void writeMagmaFlowStrength(PerlinNoiseParams& record, double strength)
{
    const double x = PresetTemplates::limitedTo(std::isnan(strength) ? 0.01 : strength, 0.01, 1.0);
    record.rate = 100.0f * float(x) + 20.0f;
    const double p = std::pow(2.0, 0.5 - x);
    record.gradient.clear();
    for (const MagmaFlowPoint& point : magmaFlowPoints)
        record.gradient.addPoint(
            PresetTemplates::truncatedUnsigned16(std::pow(point.base, p) * 65535.0), point.colour);
}

} // namespace

MagmaFlowPresetTemplate::MagmaFlowPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList MagmaFlowPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Fire"),
            QCoreApplication::translate("PresetTemplates", "Nature"),
            QCoreApplication::translate("PresetTemplates", "Organic")};
}

const PresetTemplates::PropertyDescriptors& MagmaFlowPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Strength), 0.01, 1, 0.1, 2},
    };
    return properties;
}

void MagmaFlowPresetTemplate::doWriteDefaults(PerlinNoiseParams& record)
{
    record.period.periodMode = true;
    record.period.periodOrCount = 60000;
    record.phaseShift = 0;
    record.xScale = 3.0f;
    record.yScale = 3.0f;
    record.rate = 70.0f;
    record.depth = 4;
    record.value1 = 0;
    record.seed = 1;
    writeMagmaFlowStrength(record, magmaFlowStrength(record));
}

QVariant MagmaFlowPresetTemplate::doGetValue(const PerlinNoiseParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::Strength))
        return magmaFlowStrength(record);
    return QVariant();
}

void MagmaFlowPresetTemplate::doSetValue(PerlinNoiseParams& record, PropertyKey key,
                                         const QVariant& value)
{
    if (key != PropertyKey(PropertyKind::Strength))
        return;
    if (const auto strength = PresetTemplates::doubleFromVariant(value))
        writeMagmaFlowStrength(record, *strength);
}

void MagmaFlowPresetTemplate::doRandomise(PerlinNoiseParams& record)
{
    PresetTemplates::RandomDraws draws;
    writeMagmaFlowStrength(record, double(draws.uniformInt(2, 20)) / 20.0);
}

QIcon MagmaFlowPresetTemplate::doGetIcon(const PerlinNoiseParams& record, const QSize& size) const
{
    return QIcon(GradientNoisePreset::iconPixmap(record, size.width(), size.height()));
}
