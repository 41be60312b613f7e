#include "programming/presets/rainbow_wipe_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t rainbowWipeMinimumLoop = 1000;
constexpr std::int64_t rainbowWipeMaximumLoop = 3600000;

// The angle shown is 360 minus the stored contour angle, both taken modulo 65536, so that a
// stored 0 shows as 360 and a shown 0 is stored as 360.
std::uint16_t rainbowWipeMirrored(std::uint32_t angle)
{
    return std::uint16_t(360u - angle);
}

std::uint32_t rainbowWipeLoop(std::int64_t time)
{
    return std::uint32_t(
        PresetTemplates::limitedTo(time, rainbowWipeMinimumLoop, rainbowWipeMaximumLoop));
}

} // namespace

RainbowWipePresetTemplate::RainbowWipePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList RainbowWipePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Rotatable"),
            QCoreApplication::translate("PresetTemplates", "Wipe")};
}

const PresetTemplates::PropertyDescriptors& RainbowWipePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), rainbowWipeMinimumLoop,
                                      rainbowWipeMaximumLoop},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Angle), 0, 359, true},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Direction),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Forwards")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Backwards")}}},
    };
    return properties;
}

// A linear contour (type 0) repeating a tenth of a time as a sawtooth (style 1).
void RainbowWipePresetTemplate::doWriteDefaults(Rainbow2DParams& record)
{
    record.startColour = RGBData::fromRgb(255, 0, 0);
    record.period.periodMode = true;
    record.period.periodOrCount = 10000;
    record.contour.type = 0;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(6553);
    record.contour.setRepeatStyle(1);
    record.direction = 0;
}

QVariant RainbowWipePresetTemplate::doGetValue(const Rainbow2DParams& record, PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Angle))
        return uint(rainbowWipeMirrored(record.contour.angle()));
    if (key == PropertyKey(PropertyKind::Direction))
        return uint(record.direction != 0 ? 1 : 0);
    return QVariant();
}

void RainbowWipePresetTemplate::doSetValue(Rainbow2DParams& record, PropertyKey key,
                                           const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = rainbowWipeLoop(*time);
    } else if (key == PropertyKey(PropertyKind::Angle)) {
        if (const auto angle = PresetTemplates::unsignedFromVariant(value))
            record.contour.setAngle(rainbowWipeMirrored(*angle));
    } else if (key == PropertyKey(PropertyKind::Direction)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.direction = *direction != 0 ? 1 : 0;
    }
}

void RainbowWipePresetTemplate::doRandomise(Rainbow2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    record.period.periodOrCount = rainbowWipeLoop(1000 * std::int64_t(draws.uniformInt(1, 120)));
    record.contour.setAngle(rainbowWipeMirrored(45 * std::uint32_t(draws.uniformInt(0, 7))));
    record.direction = draws.uniformInt(0, 1) != 0 ? 1 : 0;
}

QIcon RainbowWipePresetTemplate::doGetIcon(const Rainbow2DParams& record, const QSize& size) const
{
    return QIcon(Rainbow2dPreset::icon(record, size.width(), size.height()));
}
