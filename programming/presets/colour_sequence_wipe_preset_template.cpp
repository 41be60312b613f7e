#include "programming/presets/colour_sequence_wipe_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/chase_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t colourSequenceWipeMinimumLoop = 1000;

} // namespace

ColourSequenceWipePresetTemplate::ColourSequenceWipePresetTemplate(
    const PresetTemplates::Library& library)
    : PresetTemplate(library), m_sequence(colourSequenceWipeMinimumLoop)
{
}

QStringList ColourSequenceWipePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Rotatable"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Wipe")};
}

const PresetTemplates::PropertyDescriptors& ColourSequenceWipePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = [] {
        PresetTemplates::PropertyDescriptors rows =
            PresetTemplates::ColourLoopSequence::descriptors(colourSequenceWipeMinimumLoop);
        rows.push_back(PresetTemplates::UnsignedIntegerProperty{PropertyKey(PropertyKind::Angle), 0,
                                                                359, true});
        return rows;
    }();
    return properties;
}

void ColourSequenceWipePresetTemplate::doSyncState(const Chase2DParams& record)
{
    m_sequence.sync(record);
}

void ColourSequenceWipePresetTemplate::doWriteDefaults(Chase2DParams& record)
{
    record.colours = {RGBData::fromRgb(190, 229, 255), RGBData::fromRgb(175, 87, 255),
                      RGBData::fromRgb(103, 253, 255), RGBData::fromRgb(255, 66, 97)};
    record.period.periodMode = true;
    record.period.periodOrCount = 8000;
    record.phaseShift = 0;
    record.fadeTime = 0;
    record.playMode = 0;
    record.reverseDirection = 0;
    record.contour.type = 0;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(16384);
    record.contour.setRepeatStyle(1);
}

QVariant ColourSequenceWipePresetTemplate::doGetValue(const Chase2DParams& record,
                                                      PropertyKey key) const
{
    // Shown as 360 - the stored angle, so the default 0 reads 360.
    if (key == PropertyKey(PropertyKind::Angle))
        return 360 - int(record.contour.angle());
    return m_sequence.value(record, key);
}

void ColourSequenceWipePresetTemplate::doSetValue(Chase2DParams& record, PropertyKey key,
                                                  const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::Angle)) {
        // Not limited: a shown angle beyond 360 wraps round the 16-bit field.
        if (const auto angle = PresetTemplates::unsignedFromVariant(value))
            record.contour.setAngle(std::uint16_t(360 - std::int64_t(*angle)));
        return;
    }
    m_sequence.setValue(record, key, value);
}

void ColourSequenceWipePresetTemplate::doRandomise(Chase2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    m_sequence.randomise(record, draws, 20);
    record.contour.setAngle(std::uint16_t(360 - 45 * draws.uniformInt(0, 7)));
}

QIcon ColourSequenceWipePresetTemplate::doGetIcon(const Chase2DParams& record,
                                                  const QSize& size) const
{
    return QIcon(Chase2dPreset::icon(record, size.width(), size.height()));
}
