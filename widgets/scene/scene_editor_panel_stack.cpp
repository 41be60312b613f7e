#include "widgets/scene/scene_editor_panel_stack.h"

#include "widgets/panel_factories.h"
#include "widgets/placeholder_widget.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_engine_services.h"

#include "model/programming/scene.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>
#include <QVBoxLayout>

SceneEditorPanelStack::SceneEditorPanelStack(TovikAppEngine& engine, QWidget* parent)
    : QStackedWidget(parent), m_engine(engine), m_staticPage(new StaticSceneContextWidget(&engine)),
      m_otherPage(new PlaceholderWidget(QString()))
{
    addWidget(m_staticPage);
    addWidget(m_otherPage);
    if (engineTimeCursor(engine) && engineTimelineElementPainter(engine)) {
        m_timelinePage = new QWidget;
        auto* layout = new QVBoxLayout(m_timelinePage);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* toolBar = new QToolBar;
        toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toolBar->addAction(engineTimelineElementPainter(engine)->addPresetAction());
        m_timelineContext = new TimelineContextWidget(engine);
        layout->addWidget(toolBar);
        layout->addWidget(m_timelineContext, 1);
        addWidget(m_timelinePage);
    }
    if (SceneEditor* sceneEditor = engineSceneEditor(engine)) {
        connect(sceneEditor, &SceneEditor::currentSceneChanged, this,
                &SceneEditorPanelStack::showPageFor);
        showPageFor(sceneEditor->currentSceneId());
    }
    retranslate();
}

void SceneEditorPanelStack::onProjectClosed()
{
    m_staticPage->reset();
}

void SceneEditorPanelStack::showPageFor(int)
{
    const SceneEditor* sceneEditor = engineSceneEditor(m_engine);
    const std::optional<int> type = sceneEditor ? sceneEditor->editedSceneType() : std::nullopt;
    const bool editsLook = type && (*type == Scene::Static || *type == Scene::Dynamic);
    if (editsLook)
        setCurrentWidget(m_staticPage);
    else if (type == Scene::Timeline && m_timelinePage)
        setCurrentWidget(m_timelinePage);
    else
        setCurrentWidget(m_otherPage);
}

void SceneEditorPanelStack::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QStackedWidget::changeEvent(event);
}

void SceneEditorPanelStack::retranslate()
{
    // The main window's own note for the panel, in its translation context.
    m_otherPage->setText(QCoreApplication::translate(
        "ContextWidget", "The scene editor's panel is not available yet."));
}

void registerSceneEditorPanel()
{
    installPanelFactory(PanelSlot::SceneEditorPanel,
                        [](TovikAppEngine& engine, QWidget* parent) -> QWidget* {
                            // The cards work through the scene editor's adapters; without the
                            // engine's scene editor the window keeps its stand-in.
                            if (!engineSceneEditor(engine))
                                return nullptr;
                            return new SceneEditorPanelStack(engine, parent);
                        });
}
