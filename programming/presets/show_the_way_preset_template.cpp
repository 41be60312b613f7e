#include "programming/presets/show_the_way_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/chase_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

// The fade of one step of the record at the fraction (0 when the cycle is shorter than n).
std::int32_t showTheWayFadeTime(const Chase2DParams& record, double fraction)
{
    return PresetTemplates::fadeTimeForFraction(
        fraction, PresetTemplates::stepTime(record.period.periodOrCount, record.colours.size()));
}

// The contour offset of a strength: trunc(strength x 50 + 10), kept within the signed field.
std::int16_t showTheWayOffset(double strength)
{
    return std::int16_t(PresetTemplates::limitedTo<std::int32_t>(
        PresetTemplates::truncatedSigned(strength * 50.0 + 10.0),
        std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

ShowTheWayPresetTemplate::ShowTheWayPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList ShowTheWayPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Geometric"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& ShowTheWayPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::FadeFraction), 0, 1, 0.1, 2},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Direction),
                                          {{180, QT_TRANSLATE_NOOP("PresetTemplates", "Up")},
                                           {0, QT_TRANSLATE_NOOP("PresetTemplates", "Down")},
                                           {270, QT_TRANSLATE_NOOP("PresetTemplates", "Left")},
                                           {90, QT_TRANSLATE_NOOP("PresetTemplates", "Right")}}},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::Strength), 0, 1, 0.1, 2},
    };
    return properties;
}

void ShowTheWayPresetTemplate::doSyncState(const Chase2DParams& record)
{
    m_fadeFraction = PresetTemplates::fadeFractionOf(record.fadeTime, record.period.periodOrCount,
                                                     record.colours.size());
}

void ShowTheWayPresetTemplate::doWriteDefaults(Chase2DParams& record)
{
    record.colours = {RGBData::fromRgb(0, 0, 0), RGBData::fromRgb(255, 255, 0)};
    record.period.periodMode = true;
    record.period.periodOrCount = 1000;
    record.phaseShift = 0;
    record.fadeTime = 100;
    record.playMode = 0;
    record.contour.type = 8;
    record.contour.setAngle(90);
    record.contour.setSecondValue(30);
    record.contour.setRepeatCount(65536);
    record.contour.setRepeatStyle(1);
    record.reverseDirection = 0;
}

QVariant ShowTheWayPresetTemplate::doGetValue(const Chase2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < record.colours.size()
                   ? PresetTemplates::colourVariant(record.colours[key.index])
                   : QVariant();
    if (key == PropertyKey(PropertyKind::FadeFraction))
        return m_fadeFraction;
    if (key == PropertyKey(PropertyKind::Direction))
        return uint(record.contour.angle());
    if (key == PropertyKey(PropertyKind::Strength))
        return (double(record.contour.secondValue()) - 10.0) / 50.0;
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void ShowTheWayPresetTemplate::doSetValue(Chase2DParams& record, PropertyKey key,
                                          const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        const auto colour = PresetTemplates::colourFromVariant(value);
        if (colour && key.index < record.colours.size())
            record.colours[key.index] = *colour;
    } else if (key == PropertyKey(PropertyKind::FadeFraction)) {
        if (const auto fraction = PresetTemplates::doubleFromVariant(value)) {
            m_fadeFraction = PresetTemplates::limitedTo(*fraction, 0.0, 1.0);
            record.fadeTime = showTheWayFadeTime(record, m_fadeFraction);
        }
    } else if (key == PropertyKey(PropertyKind::Direction)) {
        // Stored as given, also when it is none of the four directions.
        if (const auto angle = PresetTemplates::unsignedFromVariant(value))
            record.contour.setAngle(std::uint16_t(*angle));
    } else if (key == PropertyKey(PropertyKind::Strength)) {
        if (const auto strength = PresetTemplates::doubleFromVariant(value))
            record.contour.setSecondValue(showTheWayOffset(*strength));
    }
}

void ShowTheWayPresetTemplate::doRandomise(Chase2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    // A stored list shorter than two keeps its length.
    if (!record.colours.empty())
        record.colours[0] = pair.first;
    if (record.colours.size() > 1)
        record.colours[1] = pair.second;
    m_fadeFraction = PresetTemplates::limitedTo(draws.stepFadeFraction(), 0.0, 1.0);
    record.fadeTime = showTheWayFadeTime(record, m_fadeFraction);
    record.contour.setAngle(std::uint16_t(90 * draws.uniformInt(0, 3)));
    record.contour.setSecondValue(showTheWayOffset(double(draws.uniformInt(0, 10)) / 10.0));
}

QIcon ShowTheWayPresetTemplate::doGetIcon(const Chase2DParams& record, const QSize& size) const
{
    return QIcon(Chase2dPreset::icon(record, size.width(), size.height()));
}
