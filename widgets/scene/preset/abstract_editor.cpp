#include "widgets/scene/preset/abstract_editor.h"

#include <QAction>

namespace PresetTemplates {

AbstractEditor::AbstractEditor(QObject* parent)
    : QObject(parent), m_resetAction(new QAction(this)), m_randomiseAction(new QAction(this))
{
    m_resetAction->setEnabled(false);
    m_randomiseAction->setEnabled(false);
    m_resetAction->setText(tr("Reset to defaults"));
    m_resetAction->setToolTip(tr("Reset this preset to defaults"));
    m_randomiseAction->setText(tr("Randomise"));
    m_randomiseAction->setToolTip(tr("Generate random settings for this preset"));
    connect(m_resetAction, &QAction::triggered, this, [this] { resetToDefaults(); });
    connect(m_randomiseAction, &QAction::triggered, this, [this] { randomise(); });
}

AbstractEditor::~AbstractEditor() = default;

void AbstractEditor::updatePresetTemplateId(PresetTemplateId id)
{
    if (id == m_presetTemplateId)
        return;
    m_presetTemplateId = id;
    m_properties = properties();
    updateActions();
    emit presetTemplateIdChanged(id);
    emit propertiesChanged();
}

void AbstractEditor::rememberValues(PresetTemplateId id, const PresetParameterValue& value)
{
    m_rememberedValues[id] = value;
}

std::optional<PresetParameterValue> AbstractEditor::findRememberedValues(PresetTemplateId id) const
{
    const auto found = m_rememberedValues.find(id);
    if (found == m_rememberedValues.end())
        return std::nullopt;
    return found->second;
}

void AbstractEditor::updateActions()
{
    const bool any = m_presetTemplateId != noPresetTemplateId;
    m_resetAction->setEnabled(any);
    m_randomiseAction->setEnabled(any);
}

} // namespace PresetTemplates
