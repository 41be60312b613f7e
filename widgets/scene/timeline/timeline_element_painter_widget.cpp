#include "widgets/scene/timeline/timeline_element_painter_widget.h"

#include "widgets/scene/preset/preset_template_editor_widget.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_engine_services.h"

#include <QVBoxLayout>

TimelineElementPainterWidget::TimelineElementPainterWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_engine(engine)
{
    TimelineElementPainterParameters& parameters =
        engineTimelineElementPainter(engine)->parameters();
    m_presetEditor = new PresetTemplateEditorWidget(engine, &parameters);
    m_presetEditor->setScenesAllowed(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_presetEditor);
    addAction(parameters.resetAction(), true);
    addAction(parameters.randomiseAction(), true);
    connect(engineSceneEditor(engine), &SceneEditor::currentSceneChanged, this,
            &TimelineElementPainterWidget::followScene);
    followScene();
}

TimelineElementPainterWidget::~TimelineElementPainterWidget() = default;

void TimelineElementPainterWidget::followScene()
{
    const SceneEditor* sceneEditor = engineSceneEditor(m_engine);
    TimelineElementPainter* painter = engineTimelineElementPainter(m_engine);
    if (!sceneEditor || !painter)
        return;
    m_presetEditor->setSpaceId(sceneEditor->currentSceneId() == -1 ? -1 : sceneEditor->spaceId());
    if (sceneEditor->editedSceneType() == std::optional<int>(Scene::Timeline))
        m_presetEditor->selectPresetTemplate(painter->parameters().presetTemplateId());
}
