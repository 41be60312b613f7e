#include "widgets/scene/preset/abstract_property_editor.h"

#include "widgets/scene/preset/abstract_editor.h"

AbstractPropertyEditor::AbstractPropertyEditor(PresetTemplates::AbstractEditor* editor,
                                               std::uint16_t kind)
    : m_editor(editor), m_kind(kind)
{
}

AbstractPropertyEditor::~AbstractPropertyEditor() = default;

QVariant AbstractPropertyEditor::readValue(std::uint16_t index) const
{
    return m_editor ? m_editor->value(PresetTemplates::PropertyKey{m_kind, index}) : QVariant();
}

void AbstractPropertyEditor::writeValue(const QVariant& value, std::uint16_t index)
{
    if (m_editor)
        m_editor->setValue(PresetTemplates::PropertyKey{m_kind, index}, value);
}
