#include "programming/presets/amorphous_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <cfloat>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// The period of speed s is trunc(amorphousSpeedBase - 100000 s).
constexpr double amorphousSpeedBase = 105000;
constexpr std::uint16_t amorphousEnd = 65535;

} // namespace

AmorphousPresetTemplate::AmorphousPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList AmorphousPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Organic")};
}

const PresetTemplates::PropertyDescriptors& AmorphousPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Speed), 0.02, 1, 0.1, 2},
        PresetTemplates::FloatingPointProperty{PropertyKey(PropertyKind::Scale), 1, 8, 0.1, 3},
    };
    return properties;
}

void AmorphousPresetTemplate::doWriteDefaults(PerlinNoiseParams& record)
{
    record.period.periodMode = true;
    record.period.periodOrCount = 55000;
    record.phaseShift = 0;
    record.xScale = 2.0f;
    record.yScale = 2.0f;
    record.rate = 10.0f;
    record.depth = 1;
    record.value1 = 1;
    record.seed = 1;
    record.gradient.clear();
    record.gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
    record.gradient.addPoint(amorphousEnd, RGBData::fromRgb(0, 0, 255));
}

QVariant AmorphousPresetTemplate::doGetValue(const PerlinNoiseParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour) && key.index < 2)
        return PresetTemplates::colourVariant(
            record.gradient.colourAt(key.index == 0 ? 0 : amorphousEnd, false, nullptr));
    if (key == PropertyKey(PropertyKind::Speed))
        return PresetTemplates::speedForPeriod(record.period.periodOrCount, amorphousSpeedBase);
    if (key == PropertyKey(PropertyKind::Scale))
        return record.xScale;
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void AmorphousPresetTemplate::doSetValue(PerlinNoiseParams& record, PropertyKey key,
                                         const QVariant& value)
{
    if (key.is(PropertyKind::Colour) && key.index < 2) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.gradient.addPoint(key.index == 0 ? 0 : amorphousEnd, *colour);
    } else if (key == PropertyKey(PropertyKind::Speed)) {
        if (const auto speed = PresetTemplates::doubleFromVariant(value))
            record.period.periodOrCount =
                PresetTemplates::periodForSpeed(*speed, amorphousSpeedBase);
    } else if (key == PropertyKey(PropertyKind::Scale)) {
        // Not limited to the row's range; only to what a float holds.
        if (const auto scale = PresetTemplates::doubleFromVariant(value)) {
            record.xScale =
                float(PresetTemplates::limitedTo(*scale, -double(FLT_MAX), double(FLT_MAX)));
            record.yScale = record.xScale;
        }
    }
}

void AmorphousPresetTemplate::doRandomise(PerlinNoiseParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.gradient.addPoint(0, pair.first);
    record.gradient.addPoint(amorphousEnd, pair.second);
    record.period.periodOrCount =
        PresetTemplates::periodForSpeed(double(draws.uniformInt(2, 20)) / 20.0, amorphousSpeedBase);
    record.xScale = float(draws.uniformInt(1, 8));
    record.yScale = record.xScale;
}

QIcon AmorphousPresetTemplate::doGetIcon(const PerlinNoiseParams& record, const QSize& size) const
{
    return QIcon(GradientNoisePreset::iconPixmap(record, size.width(), size.height()));
}
