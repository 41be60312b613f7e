#include "widgets/scene/preset/preset_template_editor_widget.h"

#include "widgets/scene/preset/abstract_editor.h"
#include "widgets/scene/preset/preset_template_library_widget.h"
#include "widgets/scene/preset/preset_template_property_editor_widget.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"

#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"

#include "zelkor_widgets/colour_palette.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const SpaceMetaData& spacesOf(TovikAppEngine& engine, std::unique_ptr<SpaceMetaData>& own)
{
    if (const SpaceMetaData* spaces = engineSpaceMetaData(engine))
        return *spaces;
    own = std::make_unique<SpaceMetaData>();
    return *own;
}

ColourPalette& paletteOf(TovikAppEngine& engine, std::unique_ptr<ColourPalette>& own)
{
    if (SceneEditor* sceneEditor = engineSceneEditor(engine))
        return sceneEditor->palette();
    own = std::make_unique<ColourPalette>();
    return *own;
}

} // namespace

PresetTemplateEditorWidget::PresetTemplateEditorWidget(TovikAppEngine& engine,
                                                       PresetTemplates::AbstractEditor* editor,
                                                       QWidget* parent)
    : QWidget(parent), m_editor(editor),
      m_libraryWidget(
          new PresetTemplateLibraryWidget(engine.presetLibrary(), spacesOf(engine, m_ownSpaces))),
      m_propertyEditor(
          new PresetTemplatePropertyEditorWidget(editor, paletteOf(engine, m_ownPalette)))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_libraryWidget, 0);
    layout->addWidget(m_propertyEditor, 1);
    if (!editor)
        return;
    connect(m_libraryWidget, &PresetTemplateLibraryWidget::presetActivated, editor,
            [editor](unsigned short id) { editor->setPresetTemplateId(id); });
    connect(editor, &PresetTemplates::AbstractEditor::presetTemplateIdChanged, m_libraryWidget,
            [this](unsigned short id) {
                const QSignalBlocker blocker(m_libraryWidget);
                m_libraryWidget->showCurrentPresetTemplate(id);
            });
    {
        const QSignalBlocker blocker(m_libraryWidget);
        m_libraryWidget->showCurrentPresetTemplate(editor->presetTemplateId());
    }
    m_propertyEditor->rebuild();
    m_propertyEditor->refreshValues();
}

PresetTemplateEditorWidget::~PresetTemplateEditorWidget() = default;

void PresetTemplateEditorWidget::setScenesAllowed(bool allowed)
{
    m_libraryWidget->setScenesAllowed(allowed);
}

void PresetTemplateEditorWidget::setSpaceId(int spaceId)
{
    m_libraryWidget->setSpaceId(spaceId);
}

void PresetTemplateEditorWidget::setSceneRestriction(const CommonValue<int>& restriction)
{
    m_libraryWidget->setSceneRestriction(restriction);
}

void PresetTemplateEditorWidget::selectPresetTemplate(PresetTemplates::PresetTemplateId id)
{
    m_libraryWidget->selectPresetTemplate(id);
}
