#include "programming/presets/colour_sequence_chase_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/chase_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

ColourSequenceChasePresetTemplate::ColourSequenceChasePresetTemplate(
    const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList ColourSequenceChasePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White")};
}

const PresetTemplates::PropertyDescriptors& ColourSequenceChasePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = [] {
        PresetTemplates::PropertyDescriptors rows =
            PresetTemplates::ColourStepSequence::descriptors();
        rows.push_back(PresetTemplates::DiscreteProperty{
            PropertyKey(PropertyKind::Direction),
            {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Forwards")},
             {1, QT_TRANSLATE_NOOP("PresetTemplates", "Backwards")}}});
        return rows;
    }();
    return properties;
}

void ColourSequenceChasePresetTemplate::doSyncState(const ChaseParams& record)
{
    m_sequence.sync(record);
}

// The record's value1 is the spread mode, value2 and value3 buddy and repeat, direction the
// backwards switch and mode the step order.
void ColourSequenceChasePresetTemplate::doWriteDefaults(ChaseParams& record)
{
    record.colours = {RGBData::fromRgb(190, 229, 255), RGBData::fromRgb(175, 87, 255),
                      RGBData::fromRgb(103, 253, 255), RGBData::fromRgb(255, 66, 97)};
    record.period.periodMode = true;
    record.period.periodOrCount = 32000;
    record.fadeTime = 0;
    record.value1 = 1;
    record.value2 = 1;
    record.value3 = 1;
    record.direction = 0;
    record.mode = 0;
}

QVariant ColourSequenceChasePresetTemplate::doGetValue(const ChaseParams& record,
                                                       PropertyKey key) const
{
    if (key == PropertyKey(PropertyKind::Direction))
        return int(record.direction != 0 ? 1 : 0);
    return m_sequence.value(record, key);
}

void ColourSequenceChasePresetTemplate::doSetValue(ChaseParams& record, PropertyKey key,
                                                   const QVariant& value)
{
    if (key == PropertyKey(PropertyKind::Direction)) {
        if (const auto direction = PresetTemplates::unsignedFromVariant(value))
            record.direction = *direction != 0 ? 1 : 0;
        return;
    }
    m_sequence.setValue(record, key, value);
}

void ColourSequenceChasePresetTemplate::doRandomise(ChaseParams& record)
{
    PresetTemplates::RandomDraws draws;
    m_sequence.randomise(record, draws, 10);
    record.direction = draws.uniformInt(0, 1) == 1 ? 1 : 0;
}

QIcon ColourSequenceChasePresetTemplate::doGetIcon(const ChaseParams& record,
                                                   const QSize& size) const
{
    return QIcon(ChasePreset::icon(record, size.width(), size.height()));
}
