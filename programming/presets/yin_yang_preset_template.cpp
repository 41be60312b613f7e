#include "programming/presets/yin_yang_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <cstdint>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t yinYangMinimumLoop = 1000;
constexpr std::int64_t yinYangMaximumLoop = 3600000;

} // namespace

YinYangPresetTemplate::YinYangPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList YinYangPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Geometric"),
            QCoreApplication::translate("PresetTemplates", "Rotating"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& YinYangPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), yinYangMinimumLoop,
                                      yinYangMaximumLoop},
        PresetTemplates::DiscreteProperty{
            PropertyKey(PropertyKind::RotationDirection),
            {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Clockwise")},
             {1, QT_TRANSLATE_NOOP("PresetTemplates", "Anticlockwise")}}},
    };
    return properties;
}

// A square wave over one triangle-repeated turn of the conical contour.
void YinYangPresetTemplate::doWriteDefaults(Wave2DParams& record)
{
    record.topColour = RGBData::fromRgb(255, 255, 255);
    record.backgroundColour = RGBData::fromRgb(0, 0, 0);
    record.period.periodMode = true;
    record.period.periodOrCount = 4000;
    record.phaseShift = 0;
    record.contour.type = 2;
    record.contour.setAngle(45);
    record.contour.setSecondValue(135);
    record.contour.setRepeatCount(65536);
    record.contour.setRepeatStyle(2);
    record.shape = 3;
    record.pulseWidth = 100;
    record.direction = 0;
    record.invertPulse = 0;
}

QVariant YinYangPresetTemplate::doGetValue(const Wave2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.backgroundColour
                                                             : record.topColour);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::RotationDirection))
        return uint(record.direction != 0 ? 1 : 0);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void YinYangPresetTemplate::doSetValue(Wave2DParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.backgroundColour : record.topColour) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount = std::uint32_t(
                PresetTemplates::limitedTo(*time, yinYangMinimumLoop, yinYangMaximumLoop));
    } else if (key == PropertyKey(PropertyKind::RotationDirection)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.direction = *direction != 0 ? 1 : 0;
    }
}

void YinYangPresetTemplate::doRandomise(Wave2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.backgroundColour = pair.first;
    record.topColour = pair.second;
    record.period.periodOrCount = std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(
        1000 * draws.uniformInt(4, 20), yinYangMinimumLoop, yinYangMaximumLoop));
    record.direction = draws.uniformInt(0, 1) != 0 ? 1 : 0;
}

QIcon YinYangPresetTemplate::doGetIcon(const Wave2DParams& record, const QSize& size) const
{
    return QIcon(ColourOnColour2dPreset::icon(record, size.width(), size.height()));
}
