#include "programming/presets/colour_sequence_preset_template.h"

#include "programming/presets/built_in_templates.h"
#include "programming/presets/chase_preset.h"
#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include <QCoreApplication>

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

ColourSequencePresetTemplate::ColourSequencePresetTemplate(const PresetTemplates::Library& library)
    : PresetTemplate(library)
{
}

QStringList ColourSequencePresetTemplate::getTags()
{
    return {QCoreApplication::translate("PresetTemplates", "Basic"),
            QCoreApplication::translate("PresetTemplates", "Tunable White"),
            QCoreApplication::translate("PresetTemplates", "Uniform")};
}

const PresetTemplates::PropertyDescriptors& ColourSequencePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = [] {
        PresetTemplates::PropertyDescriptors rows =
            PresetTemplates::ColourStepSequence::descriptors();
        return rows;
    }();
    return properties;
}

void ColourSequencePresetTemplate::doSyncState(const ChaseParams& record)
{
    m_sequence.sync(record);
}

// The record's value1 is the spread mode, value2 and value3 buddy and repeat, direction the
// backwards switch and mode the step order.
void ColourSequencePresetTemplate::doWriteDefaults(ChaseParams& record)
{
    record.colours = {RGBData::fromRgb(190, 229, 255), RGBData::fromRgb(175, 87, 255),
                      RGBData::fromRgb(103, 253, 255), RGBData::fromRgb(255, 66, 97)};
    record.period.periodMode = true;
    record.period.periodOrCount = 8000;
    record.fadeTime = 250;
    record.value1 = 0;
    record.value2 = 1;
    record.value3 = 1;
    record.direction = 0;
    record.mode = 0;
}

QVariant ColourSequencePresetTemplate::doGetValue(const ChaseParams& record, PropertyKey key) const
{
    return m_sequence.value(record, key);
}

void ColourSequencePresetTemplate::doSetValue(ChaseParams& record, PropertyKey key,
                                              const QVariant& value)
{
    m_sequence.setValue(record, key, value);
}

void ColourSequencePresetTemplate::doRandomise(ChaseParams& record)
{
    PresetTemplates::RandomDraws draws;
    m_sequence.randomise(record, draws, 10);
}

QIcon ColourSequencePresetTemplate::doGetIcon(const ChaseParams& record, const QSize& size) const
{
    return QIcon(ChasePreset::icon(record, size.width(), size.height()));
}
