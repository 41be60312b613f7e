#include "programming/presets/colour_sequence_halo_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/chase_2d_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

namespace {

constexpr std::int64_t colourSequenceHaloMinimumLoop = 500;

} // namespace

ColourSequenceHaloPresetTemplate::ColourSequenceHaloPresetTemplate(
    const PresetTemplates::Library& library)
    : PresetTemplate(library), m_sequence(colourSequenceHaloMinimumLoop)
{
}

QStringList ColourSequenceHaloPresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Halo")};
}

const PresetTemplates::PropertyDescriptors& ColourSequenceHaloPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = [] {
        PresetTemplates::PropertyDescriptors rows =
            PresetTemplates::ColourLoopSequence::descriptors(colourSequenceHaloMinimumLoop);
        rows.push_back(
            PresetTemplates::DiscreteProperty{PropertyKey(PropertyKind::Direction),
                                              {{0, QT_TRANSLATE_NOOP("PresetTemplates", "In")},
                                               {1, QT_TRANSLATE_NOOP("PresetTemplates", "Out")}}});
        return rows;
    }();
    return properties;
}

void ColourSequenceHaloPresetTemplate::doSyncState(const Chase2DParams& record)
{
    m_sequence.sync(record);
}

void ColourSequenceHaloPresetTemplate::doWriteDefaults(Chase2DParams& record)
{
    record.colours = {RGBData::fromRgb(190, 229, 255), RGBData::fromRgb(175, 87, 255),
                      RGBData::fromRgb(103, 253, 255), RGBData::fromRgb(255, 66, 97)};
    record.period.periodMode = true;
    record.period.periodOrCount = 5000;
    record.phaseShift = 0;
    record.fadeTime = 1250;
    record.playMode = 0;
    record.reverseDirection = 0;
    record.contour.type = 1;
    record.contour.setAngle(0);
    record.contour.setSecondValue(0);
    record.contour.setRepeatCount(32768);
    record.contour.setRepeatStyle(1);
}

QVariant ColourSequenceHaloPresetTemplate::doGetValue(const Chase2DParams& record,
                                                      PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::Direction))
        return int(record.reverseDirection == 1 ? 0 : 1);
    return m_sequence.value(record, key);
}

void ColourSequenceHaloPresetTemplate::doSetValue(Chase2DParams& record, PropertyKey key,
                                                  const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::Direction)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.reverseDirection = *direction == 0 ? 1 : 0;
        return;
    }
    m_sequence.setValue(record, key, value);
}

void ColourSequenceHaloPresetTemplate::doRandomise(Chase2DParams& record)
{
    PresetTemplates::RandomDraws draws;
    m_sequence.randomise(record, draws, 120);
    record.reverseDirection = draws.uniformInt(0, 1) == 0 ? 1 : 0;
}

QIcon ColourSequenceHaloPresetTemplate::doGetIcon(const Chase2DParams& record,
                                                  const QSize& size) const
{
    return QIcon(Chase2dPreset::icon(record, size.width(), size.height()));
}
