// The property editors of the preset being edited, one row per property of its template in the
// template's order: a label with the property's name beside or above the editor. The rows are
// rebuilt when the template's properties change and only refreshed when their values change.
#pragma once

#include <QWidget>

#include <cstdint>
#include <map>

class AbstractPropertyEditor;
class ColourPalette;
class QGridLayout;
class TovikColourPickerWidget;

namespace PresetTemplates {
class AbstractEditor;
}

class PresetTemplatePropertyEditorWidget : public QWidget
{
    Q_OBJECT
public:
    PresetTemplatePropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                       ColourPalette& palette, QWidget* parent = nullptr);
    ~PresetTemplatePropertyEditorWidget() override;

    void rebuild();
    void refreshValues();

    QGridLayout* grid() const { return m_grid; }
    // The editor of the last property of the kind; null without one.
    AbstractPropertyEditor* editorOfKind(std::uint16_t kind) const;

    static QString presetPropertyKindName(std::uint16_t kind);

private:
    PresetTemplates::AbstractEditor* m_editor;
    std::map<std::uint16_t, AbstractPropertyEditor*> m_editors;
    QGridLayout* m_grid;
    TovikColourPickerWidget* m_colourPicker;
};
