#include "programming/presets/colour_sample_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"
#include "programming/presets/random_preset.h"

#include "zelkor_core/colour_conversion.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::uint32_t colourSampleMinimumCount = 3;
constexpr std::uint32_t colourSampleMaximumCount = 40;
constexpr std::int64_t colourSampleMinimumStep = 1000;
constexpr std::int64_t colourSampleMaximumStep = 3600000;

// The base colour becomes entry 0 (an empty list gets one) and the others are derived again.
void setColourSampleBase(RandomParams& record, const RGBData& colour)
{
    if (record.colours.empty())
        record.colours.resize(1);
    record.colours.front() = colour;
    record.regenerateColours();
}

// Full saturation and value at a 16-bit hue, by the 16.16 conversion.
RGBData colourSampleHue(std::uint32_t hue)
{
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    hsvToRgb(hue, 65536, 65536, &red, &green, &blue);
    return RGBData::fromRgb(std::uint8_t(std::min(red, 255u)), std::uint8_t(std::min(green, 255u)),
                            std::uint8_t(std::min(blue, 255u)));
}

} // namespace

ColourSamplePresetTemplate::ColourSamplePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList ColourSamplePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Uniform")};
}

const PresetTemplates::PropertyDescriptors& ColourSamplePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Count),
                                                 colourSampleMinimumCount, colourSampleMaximumCount,
                                                 false},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::StepTime), colourSampleMinimumStep,
                                      colourSampleMaximumStep},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::FadeFraction), 0, 1, 0.1, 2},
    };
    return properties;
}

void ColourSamplePresetTemplate::doSyncState(const RandomParams& record)
{
    m_stepTime = record.colourCount == 0
                     ? 0.0
                     : double(record.period.periodOrCount) / double(record.colourCount);
    m_fadeFraction = m_stepTime == 0.0 ? 0.0 : double(record.fadeTime) / m_stepTime;
}

// The record's seed is the colour seed, value1 the spread, value2 and value3 the group size and
// phase count, flag the spread direction.
void ColourSamplePresetTemplate::doWriteDefaults(RandomParams& record)
{
    record.period.periodMode = true;
    record.period.periodOrCount = 40000;
    record.fadeTime = 0;
    record.flag = 0;
    record.seed = 14375;
    record.value1 = 0;
    record.value2 = 1;
    record.value3 = 1;
    record.colourCount = 20;
    record.colours = {RGBData::fromRgb(23, 131, 255)};
    record.regenerateColours();
}

QVariant ColourSamplePresetTemplate::doGetValue(const RandomParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return record.colours.empty() ? QVariant()
                                      : PresetTemplates::colourVariant(record.colours.front());
    if (key == PropertyKey(PropertyKind::Count))
        return int(record.colourCount);
    if (key == PropertyKey(PropertyKind::StepTime))
        return m_stepTime;
    if (key == PropertyKey(PropertyKind::FadeFraction))
        return m_fadeFraction;
    return QVariant();
}

void ColourSamplePresetTemplate::doSetValue(RandomParams& record, PropertyKey key,
                                            const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            setColourSampleBase(record, *colour);
    } else if (key == PropertyKey(PropertyKind::Count)) {
        if (const auto count = PresetTemplates::unsignedFromVariant(value))
            setCount(record, PresetTemplates::limitedTo(*count, colourSampleMinimumCount,
                                                        colourSampleMaximumCount));
    } else if (key == PropertyKey(PropertyKind::StepTime)) {
        if (const auto time = PresetTemplates::millisecondsFromVariant(value))
            setStepTime(record, double(PresetTemplates::limitedTo(*time, colourSampleMinimumStep,
                                                                  colourSampleMaximumStep)));
    } else if (key == PropertyKey(PropertyKind::FadeFraction)) {
        if (const auto fraction = PresetTemplates::doubleFromVariant(value)) {
            m_fadeFraction = PresetTemplates::limitedTo(*fraction, 0.0, 1.0);
            record.fadeTime = PresetTemplates::truncatedSigned(m_stepTime * m_fadeFraction);
        }
    }
}

void ColourSamplePresetTemplate::doRandomise(RandomParams& record)
{
    PresetTemplates::RandomDraws draws;
    setCount(record, std::uint32_t(draws.uniformInt(3, 40)));
    setColourSampleBase(
        record, colourSampleHue(std::uint32_t(std::trunc(draws.uniformDouble() * 65536.0))));
    setStepTime(record, double(draws.uniformInt(1, 60)) * 1000.0);
    m_fadeFraction = draws.stepFadeFraction();
    record.fadeTime = PresetTemplates::truncatedSigned(m_stepTime * m_fadeFraction);
}

QIcon ColourSamplePresetTemplate::doGetIcon(const RandomParams& record, const QSize& size) const
{
    return QIcon(RandomPreset::icon(record, size.width(), size.height()));
}

void ColourSamplePresetTemplate::setCount(RandomParams& record, std::uint32_t count)
{
    record.colourCount = std::uint16_t(count);
    record.regenerateColours();
    record.period.periodOrCount = PresetTemplates::truncatedUnsigned(double(count) * m_stepTime);
}

void ColourSamplePresetTemplate::setStepTime(RandomParams& record, double stepTime)
{
    m_stepTime = stepTime;
    record.period.periodOrCount =
        PresetTemplates::truncatedUnsigned(double(record.colours.size()) * stepTime);
    record.fadeTime = PresetTemplates::truncatedSigned(m_stepTime * m_fadeFraction);
}
