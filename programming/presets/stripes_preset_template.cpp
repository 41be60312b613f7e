#include "programming/presets/stripes_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <cstdint>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// The wave shapes of the styles Smooth, Snap, Bounce and Ramp.
constexpr std::uint16_t stripesShapes[] = {1, 3, 4, 6};

std::uint16_t stripesShapeOfStyle(std::uint32_t style)
{
    return style < 4 ? stripesShapes[style] : stripesShapes[0];
}

// Every shape other than square, triangle and ramp down reads as Smooth.
uint stripesStyleOfShape(std::uint16_t shape)
{
    for (uint style = 1; style < 4; ++style) {
        if (stripesShapes[style] == shape)
            return style;
    }
    return 0;
}

} // namespace

StripesPresetTemplate::StripesPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList StripesPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Linear"),
            QCoreApplication::translate("PresetTemplates", "Rotatable"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& StripesPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 1000, 3600000},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Count), 1, 25, false},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Angle), 0, 359, true},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Style),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Smooth")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Snap")},
                                           {2, QT_TRANSLATE_NOOP("PresetTemplates", "Bounce")},
                                           {3, QT_TRANSLATE_NOOP("PresetTemplates", "Ramp")}}},
    };
    return properties;
}

// shape holds the wave's effect shape: 1 sine, 3 square, 4 triangle, 6 ramp down.
void StripesPresetTemplate::doWriteDefaults(Wave2DParams& record)
{
    record.topColour = RGBData::fromRgb(0, 0, 255);
    record.backgroundColour = RGBData::fromRgb(255, 255, 255);
    record.period.periodMode = true;
    record.period.periodOrCount = 1000;
    record.phaseShift = 0;
    record.contour.type = 0;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(131072);
    record.contour.setRepeatStyle(1);
    record.shape = 1;
    record.pulseWidth = 100;
    record.direction = 0;
    record.invertPulse = 0;
}

QVariant StripesPresetTemplate::doGetValue(const Wave2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return PresetTemplates::colourVariant(key.index == 0 ? record.backgroundColour
                                                             : record.topColour);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::Count))
        return uint(record.contour.repeatCount() >> 16);
    if (key == PropertyKey(PropertyKind::Angle))
        return 360 - int(record.contour.angle());
    if (key == PropertyKey(PropertyKind::Style))
        return stripesStyleOfShape(record.shape);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void StripesPresetTemplate::doSetValue(Wave2DParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            (key.index == 0 ? record.backgroundColour : record.topColour) = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        // Not limited to the editor's range; only kept within what the field holds.
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            record.period.periodOrCount =
                std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(*time, 0, 0xFFFFFFFF));
    } else if (key == PropertyKey(PropertyKind::Count)) {
        if (const auto count = PresetTemplates::unsignedFromVariant(value))
            record.contour.setRepeatCount(*count << 16);
    } else if (key == PropertyKey(PropertyKind::Angle)) {
        // A shown angle beyond 360 wraps round the 16-bit field.
        if (const auto angle = PresetTemplates::unsignedFromVariant(value))
            record.contour.setAngle(std::uint16_t(360 - std::int64_t(*angle)));
    } else if (key == PropertyKey(PropertyKind::Style)) {
        if (const auto style = PresetTemplates::unsignedFromVariant(value))
            record.shape = stripesShapeOfStyle(*style);
    }
}

void StripesPresetTemplate::doRandomise(Wave2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    record.backgroundColour = pair.first;
    record.topColour = pair.second;
    record.period.periodOrCount = std::uint32_t(1000 * draws.uniformInt(1, 30));
    record.contour.setRepeatCount(std::uint32_t(draws.uniformInt(1, 5)) << 16);
    record.contour.setAngle(std::uint16_t(360 - 45 * draws.uniformInt(0, 7)));
    record.shape = stripesShapeOfStyle(std::uint32_t(draws.uniformInt(0, 3)));
}

QIcon StripesPresetTemplate::doGetIcon(const Wave2DParams& record, const QSize& size) const
{
    return QIcon(ColourOnColour2dPreset::icon(record, size.width(), size.height()));
}
