#include "programming/presets/steam_cloud_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/ripple_preset.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::uint16_t steamCloudLowPoint = 16383;
constexpr std::uint16_t steamCloudHighPoint = 65535;

// The ripple count: 1 at 0.01 and below (and for NaN), 100 above 1, else trunc(density x 100).
std::uint16_t steamCloudRipples(double density)
{
    if (!(std::min(density, 1.0) > 0.01))
        return 1;
    if (density > 1.0)
        return 100;
    return std::uint16_t(std::trunc(density * 100.0));
}

} // namespace

SteamCloudPresetTemplate::SteamCloudPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList SteamCloudPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Nature"),
            QCoreApplication::translate("PresetTemplates", "Organic")};
}

const PresetTemplates::PropertyDescriptors& SteamCloudPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Density), 0.01, 1, 0.01, 0},
    };
    return properties;
}

// colour is the background colour, ripples the ripple count and width the ripple width.
void SteamCloudPresetTemplate::doWriteDefaults(RippleParams& record)
{
    record.period.periodMode = true;
    record.period.periodOrCount = 5000;
    record.colour = RGBData::fromRgb(0, 0, 0);
    record.gradient.clear();
    record.gradient.addPoint(steamCloudLowPoint, RGBData::fromRgb(124, 221, 255));
    record.gradient.addPoint(steamCloudHighPoint, RGBData::fromRgb(0, 157, 211));
    record.rippleLifetime = 4000;
    record.speed = 2.0f;
    record.width = 3;
    record.ripples = 50;
    record.positionSeed = 40685;
    record.antiAliasing = 1;
    record.rippleFade = 1;
    record.rippleType = 0;
    record.infinite = 1;
}

QVariant SteamCloudPresetTemplate::doGetValue(const RippleParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::Colour, 0))
        return PresetTemplates::colourVariant(record.colour);
    if (key == PropertyKey(PropertyKind::Colour, 1))
        return PresetTemplates::colourVariant(
            record.gradient.colourAt(steamCloudLowPoint, false, nullptr));
    if (key == PropertyKey(PropertyKind::Colour, 2))
        return PresetTemplates::colourVariant(
            record.gradient.colourAt(steamCloudHighPoint, false, nullptr));
    if (key == PropertyKey(PropertyKind::Density))
        return double(record.ripples) / 100.0;
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 3;
    return QVariant();
}

void SteamCloudPresetTemplate::doSetValue(RippleParams& record, PropertyKey key,
                                          const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        const auto colour = PresetTemplates::colourFromVariant(value);
        if (!colour)
            return;
        if (key.index == 0)
            record.colour = *colour;
        else if (key.index == 1)
            record.gradient.addPoint(steamCloudLowPoint, *colour);
        else if (key.index == 2)
            record.gradient.addPoint(steamCloudHighPoint, *colour);
    } else if (key == PropertyKey(PropertyKind::Density)) {
        if (const auto density = PresetTemplates::doubleFromVariant(value))
            record.ripples = steamCloudRipples(*density);
    }
}

void SteamCloudPresetTemplate::doRandomise(RippleParams& record)
{
    PresetTemplates::RandomDraws draws;
    record.ripples = steamCloudRipples(double(draws.uniformInt(2, 20)) / 20.0);
}

QIcon SteamCloudPresetTemplate::doGetIcon(const RippleParams& record, const QSize& size) const
{
    return QIcon(RipplePreset::iconPixmap(record, size.width(), size.height()));
}
