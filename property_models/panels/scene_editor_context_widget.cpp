#include "property_models/panels/scene_editor_context_widget.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/static_scene_context_widget.h"
#include "widgets/scene/timeline/timeline_context_widget.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_engine_services.h"

#include "output/live_output_manager.h"

#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "model/programming/scene.h"

#include "zelkor_widgets/semi_scroll_area.h"

#include <QAbstractState>
#include <QAction>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

SceneEditorContextWidget::SceneEditorContextWidget(TovikAppEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_toolBar(new QToolBar(this)),
      m_pages(new QStackedWidget(this)), m_emptyPage(new QWidget),
      m_staticPage(new StaticSceneContextWidget(&engine)),
      m_timelinePage(new TimelineContextWidget(engine))
{
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pages->addWidget(m_emptyPage);
    m_pages->addWidget(m_staticPage);
    m_pages->addWidget(m_timelinePage);
    // The pages scroll vertically when the panel is lower than they need: the panel keeps the
    // height the user gave it instead of growing for the card strip or the time fields.
    auto* scroll = new SemiScrollArea(Qt::Vertical, this);
    m_scroll = scroll;
    scroll->setFrameStyle(0);
    scroll->setWidget(m_pages);
    scroll->setFillViewport(true);
    // The panel's own background shows through; the pages keep the window colour that their
    // widgets fill with (the ruler's box under the cursor's time).
    scroll->viewport()->setAutoFillBackground(false);
    m_pages->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(scroll, 1);

    connect(engineSceneEditor(engine), &SceneEditor::currentSceneChanged, this,
            &SceneEditorContextWidget::refresh);
    // Each edit starts with the card strip at its left end.
    if (const auto* state =
            engine.stateMachine().findChild<QAbstractState*>(QStringLiteral("EditScene")))
        connect(state, &QAbstractState::entered, this, &SceneEditorContextWidget::resetStaticPage);
    refresh();
}

SceneEditorContextWidget::~SceneEditorContextWidget() = default;

void SceneEditorContextWidget::resetStaticPage()
{
    m_staticPage->reset();
}

void SceneEditorContextWidget::refresh()
{
    clearToolBar();
    SceneEditor* sceneEditor = engineSceneEditor(m_engine);
    const int type = sceneEditor->editedSceneType().value_or(0xFF);
    if (type == Scene::Static || type == Scene::Dynamic) {
        m_pages->setCurrentWidget(m_staticPage);
        addLiveOutputAction();
    } else if (type == Scene::Timeline) {
        m_pages->setCurrentWidget(m_timelinePage);
        m_timelinePage->setFocus(Qt::OtherFocusReason);
        if (SimulationController* simulation = m_engine.simulationController())
            for (int kind = SimulatorActions::Play; kind < SimulatorActions::KindCount; ++kind)
                m_toolBar->addAction(simulation->actions().action(kind));
        m_toolBar->addSeparator();
        addLiveOutputAction();
        m_toolBar->addSeparator();
        m_toolBar->addAction(sceneEditor->elementEditor().snapAction());
        auto* spacer = new QWidget;
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_toolBar->addWidget(spacer);
        m_toolBar->addAction(engineTimelineElementPainter(m_engine)->addPresetAction());
        m_toolBar->addAction(sceneEditor->elementEditor().deleteAction());
    } else {
        m_pages->setCurrentWidget(m_emptyPage);
    }
    // Each scene's page starts at its top, not where the last edit left the scroll.
    m_scroll->verticalScrollBar()->setValue(0);
}

void SceneEditorContextWidget::clearToolBar()
{
    // Separators and the spacer's action belong to the tool bar; the others to their owners.
    const QList<QAction*> actions = m_toolBar->actions();
    m_toolBar->clear();
    for (QAction* action : actions)
        if (action->parent() == m_toolBar)
            delete action;
}

void SceneEditorContextWidget::addLiveOutputAction()
{
    if (LiveOutputManager* liveOutput = m_engine.liveOutputManager())
        m_toolBar->addAction(liveOutput->liveOutputAction());
}
