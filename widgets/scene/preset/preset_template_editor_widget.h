// The panel that edits a preset: the template chooser above, the template's property editors
// below. It only wires them to the preset being edited (not owned): a chosen template goes to
// the preset, the preset's template shows in the chooser without coming back. The scene
// editor's context panel and the element painter's side panel host it.
#pragma once

#include "programming/presets/common_value.h"
#include "programming/presets/library.h"

#include <QWidget>

#include <memory>

class ColourPalette;
class PresetTemplateLibraryWidget;
class PresetTemplatePropertyEditorWidget;
class SpaceMetaData;
class TovikAppEngine;

namespace PresetTemplates {
class AbstractEditor;
}

class PresetTemplateEditorWidget : public QWidget
{
    Q_OBJECT
public:
    PresetTemplateEditorWidget(TovikAppEngine& engine, PresetTemplates::AbstractEditor* editor,
                               QWidget* parent = nullptr);
    ~PresetTemplateEditorWidget() override;

    void setScenesAllowed(bool allowed);
    void setSpaceId(int spaceId);
    void setSceneRestriction(const CommonValue<int>& restriction);
    void selectPresetTemplate(PresetTemplates::PresetTemplateId id);

    PresetTemplateLibraryWidget* libraryWidget() const { return m_libraryWidget; }
    PresetTemplatePropertyEditorWidget* propertyEditor() const { return m_propertyEditor; }

private:
    PresetTemplates::AbstractEditor* m_editor;
    // Stand-ins while the engine has no space data or scene editor.
    std::unique_ptr<SpaceMetaData> m_ownSpaces;
    std::unique_ptr<ColourPalette> m_ownPalette;
    PresetTemplateLibraryWidget* m_libraryWidget;
    PresetTemplatePropertyEditorWidget* m_propertyEditor;
};
