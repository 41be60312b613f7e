#include "programming/presets/dreaming_city_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/chase_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include "scheduling/random_colour_parameters.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

DreamingCityPresetTemplate::DreamingCityPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList DreamingCityPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Geometric"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& DreamingCityPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::TimeProperty{PropertyKey(PropertyKind::LoopTime), 10000, 3600000},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::FadeFraction), 0, 1, 0.1, 2},
    };
    return properties;
}

void DreamingCityPresetTemplate::doSyncState(const Chase2DParams& record)
{
    m_fadeFraction = PresetTemplates::fadeFractionOf(record.fadeTime, record.period.periodOrCount,
                                                     record.colours.size());
}

void DreamingCityPresetTemplate::doWriteDefaults(Chase2DParams& record)
{
    record.colours = {RGBData::fromRgb(93, 179, 255), RGBData::fromRgb(181, 255, 222),
                      RGBData::fromRgb(228, 216, 255)};
    record.period.periodMode = true;
    record.period.periodOrCount = 10000;
    record.phaseShift = 0;
    record.fadeTime = 3333;
    record.playMode = 0;
    record.contour.type = 3;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(65536);
    record.contour.setRepeatStyle(1);
    record.reverseDirection = 0;
}

QVariant DreamingCityPresetTemplate::doGetValue(const Chase2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < record.colours.size()
                   ? PresetTemplates::colourVariant(record.colours[key.index])
                   : QVariant();
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(3);
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::FadeFraction))
        return m_fadeFraction;
    return QVariant();
}

namespace {

void writeDreamingCityFade(Chase2DParams& record, double fraction)
{
    record.fadeTime = PresetTemplates::fadeTimeForFraction(
        fraction, PresetTemplates::stepTime(record.period.periodOrCount, record.colours.size()));
}

} // namespace

void DreamingCityPresetTemplate::doSetValue(Chase2DParams& record, PropertyKey key,
                                            const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (key.index >= record.colours.size())
            return;
        if (const auto colour = PresetTemplates::colourFromVariant(value))
            record.colours[key.index] = *colour;
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto ms = PresetTemplates::millisecondsFromVariant(value)) {
            record.period.periodOrCount =
                std::uint32_t(PresetTemplates::limitedTo<std::int64_t>(*ms, 10000, 3600000));
            writeDreamingCityFade(record, m_fadeFraction);
        }
    } else if (key == PropertyKey(PropertyKind::FadeFraction)) {
        if (const auto fraction = PresetTemplates::doubleFromVariant(value)) {
            m_fadeFraction = PresetTemplates::limitedTo(*fraction, 0.0, 1.0);
            writeDreamingCityFade(record, m_fadeFraction);
        }
    }
}

void DreamingCityPresetTemplate::doRandomise(Chase2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    // Pastels of any hue around a random base.
    RandomColourParameters parameters;
    parameters.seed = std::int32_t(draws.sourceValue());
    parameters.baseColour = RGBData();
    parameters.hueRandomness = 1.0;
    parameters.saturationRandomness = 0.25;
    parameters.valueRandomness = 0;
    parameters.count = 3;
    record.colours = randomColours(parameters);
    record.period.periodOrCount = 1000u * std::uint32_t(draws.uniformInt(10, 120));
    writeDreamingCityFade(record, m_fadeFraction);
    m_fadeFraction = 0.25 * draws.uniformInt(0, 4);
    writeDreamingCityFade(record, m_fadeFraction);
}

QIcon DreamingCityPresetTemplate::doGetIcon(const Chase2DParams& record, const QSize& size) const
{
    return QIcon(Chase2dPreset::icon(record, size.width(), size.height()));
}
