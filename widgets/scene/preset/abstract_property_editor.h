// The common part of the editors of one preset property: the preset being edited (not owned)
// and the property's kind. An editor reads its value from the preset on refresh, with its inner
// widget's signals blocked so that showing never writes, and writes every change of the user
// back to the preset under its key.
#pragma once

#include "programming/presets/property_key.h"

#include <QVariant>

#include <cstdint>

class QWidget;

namespace PresetTemplates {
class AbstractEditor;
}

class AbstractPropertyEditor
{
public:
    enum LayoutMode { LabelBeside = 1, LabelAbove = 2 };

    AbstractPropertyEditor(PresetTemplates::AbstractEditor* editor, std::uint16_t kind);
    virtual ~AbstractPropertyEditor();

    virtual QWidget* widget() = 0;
    virtual int layoutMode() const = 0;
    virtual void refresh() = 0;

    std::uint16_t kind() const { return m_kind; }

protected:
    QVariant readValue(std::uint16_t index = 0) const;
    void writeValue(const QVariant& value, std::uint16_t index = 0);
    PresetTemplates::AbstractEditor* editor() const { return m_editor; }

private:
    PresetTemplates::AbstractEditor* m_editor;
    std::uint16_t m_kind;
};
