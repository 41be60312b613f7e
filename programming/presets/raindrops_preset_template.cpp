#include "programming/presets/raindrops_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/ripple_preset.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// The two gradient points that colours 1 and 2 stand for.
constexpr std::uint16_t raindropsFirstPoint = 24192;
constexpr std::uint16_t raindropsSecondPoint = 49371;
// The period of density x is trunc(110000 - 100000 x) milliseconds.
constexpr double raindropsPeriodBase = 110000;

std::uint32_t raindropsPeriod(double density)
{
    const double limited = PresetTemplates::limitedTo(density, 0.01, 1.0);
    return PresetTemplates::truncatedUnsigned(raindropsPeriodBase - 100000 * limited);
}

} // namespace

RaindropsPresetTemplate::RaindropsPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList RaindropsPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Nature"),
            QCoreApplication::translate("PresetTemplates", "Organic"),
            QCoreApplication::translate("PresetTemplates", "Water")};
}

const PresetTemplates::PropertyDescriptors& RaindropsPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), 0.01, 1, 0.01, 0},
    };
    return properties;
}

// The record's colour is the background, ripples the ripple count and width the ripple width.
void RaindropsPresetTemplate::doWriteDefaults(RippleParams& record)
{
    record.period.periodMode = true;
    record.period.periodOrCount = 10000;
    record.colour = RGBData::fromRgb(32, 70, 218);
    record.gradient.clear();
    record.gradient.addPoint(raindropsFirstPoint, RGBData::fromRgb(38, 208, 255));
    record.gradient.addPoint(raindropsSecondPoint, RGBData::fromRgb(34, 123, 229));
    record.rippleLifetime = 2000;
    record.speed = 4.0f;
    record.width = 4;
    record.ripples = 50;
    record.positionSeed = 4966;
    record.antiAliasing = 1;
    record.rippleFade = 1;
    record.rippleType = 1;
    record.infinite = 1;
}

QVariant RaindropsPresetTemplate::doGetValue(const RippleParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour)) {
        switch (key.index) {
        case 0:
            return PresetTemplates::colourVariant(record.colour);
        case 1:
            return PresetTemplates::colourVariant(
                record.gradient.colourAt(raindropsFirstPoint, false, nullptr));
        case 2:
            return PresetTemplates::colourVariant(
                record.gradient.colourAt(raindropsSecondPoint, false, nullptr));
        default:
            return QVariant();
        }
    }
    if (key == PropertyKey(PropertyKind::Density))
        return (raindropsPeriodBase - double(record.period.periodOrCount)) / 100000;
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 3;
    return QVariant();
}

void RaindropsPresetTemplate::doSetValue(RippleParams& record, PropertyKey key,
                                         const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        const auto colour = PresetTemplates::colourFromVariant(value);
        if (!colour)
            return;
        if (key.index == 0)
            record.colour = *colour;
        else if (key.index == 1)
            record.gradient.addPoint(raindropsFirstPoint, *colour);
        else if (key.index == 2)
            record.gradient.addPoint(raindropsSecondPoint, *colour);
    } else if (key == PropertyKey(PropertyKind::Density)) {
        if (const auto density = PresetTemplates::doubleFromVariant(value))
            record.period.periodOrCount = raindropsPeriod(*density);
    }
}

void RaindropsPresetTemplate::doRandomise(RippleParams& record)
{
    // The colours stay.
    PresetTemplates::RandomDraws draws;
    record.period.periodOrCount = raindropsPeriod(double(draws.uniformInt(2, 20)) / 20.0);
}

QIcon RaindropsPresetTemplate::doGetIcon(const RippleParams& record, const QSize& size) const
{
    return QIcon(RipplePreset::iconPixmap(record, size.width(), size.height()));
}
