#include "programming/presets/revolution_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/chase_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t revolutionMinimumLoop = 1000;
constexpr std::int64_t revolutionMaximumLoop = 3600000;

std::uint32_t revolutionLoop(std::int64_t time)
{
    return std::uint32_t(
        PresetTemplates::limitedTo(time, revolutionMinimumLoop, revolutionMaximumLoop));
}

// The fade is the fraction of half the loop (whole milliseconds of that half), whatever the
// number of steps.
std::int32_t revolutionFadeTime(const Chase2DParams& record, double fraction)
{
    return PresetTemplates::truncatedSigned(double(record.period.periodOrCount / 2) * fraction);
}

} // namespace

RevolutionPresetTemplate::RevolutionPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList RevolutionPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Geometric"),
            QCoreApplication::translate("PresetTemplates", "Rotating"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& RevolutionPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), revolutionMinimumLoop,
                                      revolutionMaximumLoop},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::FadeFraction), 0, 1, 0.1, 2},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::RepeatCount), 1, 10,
                                                 false},
        PresetTemplates::DiscreteProperty{
            PropertyKey(PropertyKind::RotationDirection),
            {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Clockwise")},
             {1, QT_TRANSLATE_NOOP("PresetTemplates", "Anticlockwise")}}},
    };
    return properties;
}

// A record whose period is 0 has no half loop to be a fraction of: the fraction is 0.
void RevolutionPresetTemplate::doSyncState(const Chase2DParams& record)
{
    m_fadeFraction = record.period.periodOrCount == 0
                         ? 0.0
                         : double(record.fadeTime) / (double(record.period.periodOrCount) * 0.5);
}

// A conical contour (type 2) repeating once as a sawtooth (style 1).
void RevolutionPresetTemplate::doWriteDefaults(Chase2DParams& record)
{
    record.colours = {RGBData::fromRgb(177, 255, 74), RGBData::fromRgb(175, 87, 255)};
    record.period.periodMode = true;
    record.period.periodOrCount = 10000;
    record.phaseShift = 0;
    record.fadeTime = 0;
    record.playMode = 0;
    record.contour.type = 2;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(65536);
    record.contour.setRepeatStyle(1);
    record.reverseDirection = 0;
}

QVariant RevolutionPresetTemplate::doGetValue(const Chase2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < record.colours.size()
                   ? PresetTemplates::colourVariant(record.colours[key.index])
                   : QVariant();
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::FadeFraction))
        return m_fadeFraction;
    if (key == PropertyKey(PropertyKind::RepeatCount))
        return uint(record.contour.repeatCount() >> 16);
    if (key == PropertyKey(PropertyKind::RotationDirection))
        return uint(record.reverseDirection == 1 ? 1 : 0);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return 2;
    return QVariant();
}

void RevolutionPresetTemplate::doSetValue(Chase2DParams& record, PropertyKey key,
                                          const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        const auto colour = PresetTemplates::colourFromVariant(value);
        if (colour && key.index < record.colours.size())
            record.colours[key.index] = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value)) {
            record.period.periodOrCount = revolutionLoop(*time);
            record.fadeTime = revolutionFadeTime(record, m_fadeFraction);
        }
    } else if (key == PropertyKey(PropertyKind::FadeFraction)) {
        if (const auto fraction = PresetTemplates::doubleFromVariant(value)) {
            m_fadeFraction = PresetTemplates::limitedTo(*fraction, 0.0, 1.0);
            record.fadeTime = revolutionFadeTime(record, m_fadeFraction);
        }
    } else if (key == PropertyKey(PropertyKind::RepeatCount)) {
        // The whole number as the integer part of the 16.16 count.
        if (const auto count = PresetTemplates::unsignedFromVariant(value))
            record.contour.setRepeatCount(*count << 16);
    } else if (key == PropertyKey(PropertyKind::RotationDirection)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.reverseDirection = *direction == 1 ? 1 : 0;
    }
}

void RevolutionPresetTemplate::doRandomise(Chase2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    const auto pair = draws.colourPair();
    // A stored list shorter than two keeps its length.
    if (!record.colours.empty())
        record.colours[0] = pair.first;
    if (record.colours.size() > 1)
        record.colours[1] = pair.second;
    record.period.periodOrCount = revolutionLoop(1000 * std::int64_t(draws.uniformInt(1, 60)));
    record.fadeTime = revolutionFadeTime(record, m_fadeFraction);
    m_fadeFraction = PresetTemplates::limitedTo(draws.stepFadeFraction(), 0.0, 1.0);
    record.fadeTime = revolutionFadeTime(record, m_fadeFraction);
    record.contour.setRepeatCount(std::uint32_t(draws.uniformInt(1, 10)) << 16);
    record.reverseDirection = draws.uniformInt(0, 1) == 1 ? 1 : 0;
}

QIcon RevolutionPresetTemplate::doGetIcon(const Chase2DParams& record, const QSize& size) const
{
    return QIcon(Chase2dPreset::icon(record, size.width(), size.height()));
}
