#include "programming/presets/sunshot_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/ripple_preset.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t sunshotMinimumLoop = 10000;
constexpr std::int64_t sunshotMaximumLoop = 300000;
constexpr std::uint16_t sunshotGradientEnd = 65535;

// At most 16 ripples, and 3 for any count below 4.
std::uint16_t sunshotRippleCount(std::uint32_t count)
{
    const std::uint32_t limited = std::min<std::uint32_t>(count, 16);
    return std::uint16_t(limited < 4 ? 3 : limited);
}

} // namespace

SunshotPresetTemplate::SunshotPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList SunshotPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract")};
}

const PresetTemplates::PropertyDescriptors& SunshotPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour), 0},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), sunshotMinimumLoop,
                                      sunshotMaximumLoop},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Count), 3, 16, false},
    };
    return properties;
}

// colour is the background; ripples, width and speed shape the rings.
void SunshotPresetTemplate::doWriteDefaults(RippleParams& record)
{
    record.period.periodMode = true;
    record.period.periodOrCount = 10000;
    record.colour = RGBData::fromRgb(255, 212, 0);
    record.gradient.clear();
    record.gradient.addPoint(0, RGBData::fromRgb(255, 212, 0));
    record.gradient.addPoint(sunshotGradientEnd, RGBData::fromRgb(255, 0, 0));
    record.rippleLifetime = 5000;
    record.speed = 10.0f;
    record.width = 8;
    record.ripples = 8;
    record.positionSeed = 50785;
    record.antiAliasing = 1;
    record.rippleFade = 0;
    record.rippleType = 1;
    record.infinite = 0;
}

QVariant SunshotPresetTemplate::doGetValue(const RippleParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::Colour, 0))
        return PresetTemplates::colourVariant(record.colour);
    if (key == PropertyKey(PropertyKind::Colour, 1))
        return PresetTemplates::colourVariant(
            record.gradient.colourAt(sunshotGradientEnd, false, nullptr));
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Count))
        return uint(record.ripples);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void SunshotPresetTemplate::doSetValue(RippleParams& record, PropertyKey key, const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::Colour, 0)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value)) {
            record.colour = *colour;
            record.gradient.addPoint(0, *colour);
        }
    } else if (key == PropertyKey(PropertyKind::Colour, 1)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.gradient.addPoint(sunshotGradientEnd, *colour);
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(
                PresetTemplates::limitedTo(*time, sunshotMinimumLoop, sunshotMaximumLoop));
    } else if (key == PropertyKey(PropertyKind::Count)) {
        if (const auto count = PresetTemplates::unsignedFromVariant(value))
            record.ripples = sunshotRippleCount(*count);
    }
}

// Longer loops draw more ripples: 10 s gives 3 to 7, 120 s gives 6 to 10.
void SunshotPresetTemplate::doRandomise(RippleParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.colour = pair.first;
    record.gradient.addPoint(0, pair.first);
    record.gradient.addPoint(sunshotGradientEnd, pair.second);
    record.period.periodOrCount = std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(
        1000 * draws.uniformInt(10, 120), sunshotMinimumLoop, sunshotMaximumLoop));
    const int jitter = draws.uniformInt(-2, 2);
    const double seconds = record.period.periodOrCount / 1000.0;
    const double count = std::trunc(jitter + (seconds - 10) / 290 * 9 + 5);
    record.ripples = sunshotRippleCount(count < 0 ? 0 : std::uint32_t(count));
}

QIcon SunshotPresetTemplate::doGetIcon(const RippleParams& record, const QSize& size) const
{
    return QIcon(RipplePreset::iconPixmap(record, size.width(), size.height()));
}
