#include "programming/presets/acid_symmetry_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/chase_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::size_t acidSymmetryColourCount = 4;

// The fade of one step of the record at the fraction (0 when the cycle is shorter than n).
std::int32_t acidSymmetryFadeTime(const Chase2DParams& record, double fraction)
{
    return PresetTemplates::fadeTimeForFraction(
        fraction, PresetTemplates::stepTime(record.period.periodOrCount, record.colours.size()));
}

} // namespace

AcidSymmetryPresetTemplate::AcidSymmetryPresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList AcidSymmetryPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Abstract"),
            QCoreApplication::translate("PresetTemplates", "Linear"),
            QCoreApplication::translate("PresetTemplates", "Rotatable"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Vertical")};
}

const PresetTemplates::PropertyDescriptors& AcidSymmetryPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::ColourProperty{PropertyKey(PropertyKind::Colour),
                                        PresetTemplates::ColourProperty::AllowsTemperature},
        PresetTemplates::PercentProperty{PropertyKey(PropertyKind::FadeFraction), 0, 1, 0.1, 2},
        PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Angle), 0, 359, true},
        PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Direction),
                                          {{0, QT_TRANSLATE_NOOP("PresetTemplates", "In")},
                                           {1, QT_TRANSLATE_NOOP("PresetTemplates", "Out")}}},
    };
    return properties;
}

void AcidSymmetryPresetTemplate::doSyncState(const Chase2DParams& record)
{
    m_fadeFraction = PresetTemplates::fadeFractionOf(record.fadeTime, record.period.periodOrCount,
                                                     record.colours.size());
}

void AcidSymmetryPresetTemplate::doWriteDefaults(Chase2DParams& record)
{
    record.colours = {RGBData::fromRgb(255, 0, 174), RGBData::fromRgb(255, 120, 0),
                      RGBData::fromRgb(18, 255, 0), RGBData::fromRgb(0, 255, 217)};
    record.period.periodMode = true;
    record.period.periodOrCount = 5000;
    record.phaseShift = 0;
    record.fadeTime = 625;
    record.playMode = 0;
    record.contour.type = 6;
    record.contour.setAngle(90);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(65536);
    record.contour.setRepeatStyle(2);
    record.reverseDirection = 1;
}

QVariant AcidSymmetryPresetTemplate::doGetValue(const Chase2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < record.colours.size()
                   ? PresetTemplates::colourVariant(record.colours[key.index])
                   : QVariant();
    if (key == PropertyKey(PropertyKind::FadeFraction))
        return m_fadeFraction;
    if (key == PropertyKey(PropertyKind::Angle))
        return uint(PresetTemplates::mirroredAngle(record.contour.angle()));
    if (key == PropertyKey(PropertyKind::Direction))
        return uint(record.reverseDirection == 1 ? 0 : 1);
    if (key == PropertyKey(PropertyKind::ColourCount))
        return int(acidSymmetryColourCount);
    return QVariant();
}

void AcidSymmetryPresetTemplate::doSetValue(Chase2DParams& record, PropertyKey key,
                                            const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        const auto colour = PresetTemplates::colourFromVariant(value);
        if (colour && key.index < record.colours.size())
            record.colours[key.index] = *colour;
    } else if (key == PropertyKey(PropertyKind::FadeFraction)) {
        if (const auto fraction = PresetTemplates::doubleFromVariant(value)) {
            m_fadeFraction = PresetTemplates::limitedTo(*fraction, 0.0, 1.0);
            record.fadeTime = acidSymmetryFadeTime(record, m_fadeFraction);
        }
    } else if (key == PropertyKey(PropertyKind::Angle)) {
        if (const auto angle = PresetTemplates::unsignedFromVariant(value))
            record.contour.setAngle(std::uint16_t(PresetTemplates::mirroredAngle(*angle)));
    } else if (key == PropertyKey(PropertyKind::Direction)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.reverseDirection = *direction == 0 ? 1 : 0;
    }
}

void AcidSymmetryPresetTemplate::doRandomise(Chase2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    record.colours = draws.palette(int(acidSymmetryColourCount));
    m_fadeFraction = draws.uniformInt(0, 2) * 0.5;
    record.fadeTime = acidSymmetryFadeTime(record, m_fadeFraction);
    record.contour.setAngle(
        std::uint16_t(PresetTemplates::mirroredAngle(45 * draws.uniformInt(0, 7))));
    record.reverseDirection = draws.uniformInt(0, 1) == 0 ? 1 : 0;
}

QIcon AcidSymmetryPresetTemplate::doGetIcon(const Chase2DParams& record, const QSize& size) const
{
    return QIcon(Chase2dPreset::icon(record, size.width(), size.height()));
}
