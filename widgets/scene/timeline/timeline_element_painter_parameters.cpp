#include "widgets/scene/timeline/timeline_element_painter_parameters.h"

#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/library.h"

TimelineElementPainterParameters::TimelineElementPainterParameters(
    const PresetTemplates::Library& library, QObject* parent)
    : AbstractEditor(parent), m_library(library),
      m_templateUuid(library.defaultPresetTemplateUuid())
{
}

TimelineElementPainterParameters::~TimelineElementPainterParameters() = default;

void TimelineElementPainterParameters::setPresetTemplateId(PresetTemplates::PresetTemplateId id)
{
    if (id == presetTemplateId())
        return;
    std::unique_ptr<PresetTemplates::AbstractPresetTemplate> made =
        m_library.createPresetTemplate(id);
    // Without a template neither the uuid nor the defaults have a source.
    if (!made)
        return;
    if (m_template)
        rememberValues(presetTemplateId(), m_value);
    m_template = std::move(made);
    m_templateUuid = m_template->getId();
    if (const auto remembered = findRememberedValues(id)) {
        m_value = *remembered;
        m_template->syncState(m_value);
    } else {
        m_template->initialiseValue(m_value);
    }
    updatePresetTemplateId(id);
    emit propertyValuesChanged();
}

QVariant TimelineElementPainterParameters::value(const PresetTemplates::PropertyKey& key) const
{
    return m_template ? m_template->getValue(m_value, key) : QVariant();
}

void TimelineElementPainterParameters::setValue(const PresetTemplates::PropertyKey& key,
                                                const QVariant& value)
{
    if (m_template)
        m_template->setValue(m_value, key, value);
}

PresetTemplates::PropertyDescriptors TimelineElementPainterParameters::properties() const
{
    return m_template ? m_template->getProperties() : PresetTemplates::PropertyDescriptors();
}

void TimelineElementPainterParameters::randomise()
{
    if (!m_template)
        return;
    m_template->randomise(m_value);
    emit propertyValuesChanged();
}

void TimelineElementPainterParameters::resetToDefaults()
{
    if (!m_template)
        return;
    m_template->initialiseValue(m_value);
    emit propertyValuesChanged();
}
