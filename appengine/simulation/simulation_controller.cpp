#include "appengine/simulation/simulation_controller.h"

#include "appengine/simulation/simulation_host.h"
#include "appengine/simulation/static_simulator_strategy.h"
#include "appengine/simulation/timeline_simulator_strategy.h"

#include "appengine/project_simulation_state.h"
#include "appengine/scene_editor_state.h"
#include "appengine/scene_painter_state.h"
#include "appengine/timeline_element_painter_state.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/tovik_state_text.h"

#include "model/programming/scene.h"
#include "model/programming/timeline.h"

#include "archive/object_access.h"

#include <QAction>
#include <QCoreApplication>

namespace {

// The helpers that edit what the simulation shows: the canvas, the tags and the three
// scene-tagging helpers.
constexpr int helperActionCount = 13;

bool isEditingHelper(int index)
{
    return index == 0 || index == 5 || index == 9 || index == 10 || index == 11;
}

template <class T> Archive::ConstObjectPtr<T> findCommitted(std::uint32_t id)
{
    if (id == Archive::INVALID_OBJECT || !Archive::getArray(getArrayIdForType<T>()))
        return {};
    return Archive::ConstObjectPtr<T>::find(Archive::ObjectId(id));
}

} // namespace

SimulationController::SimulationController(SimulationHost& host,
                                           SimulatedAbsoluteTime::SteadySource steady,
                                           SimulatedAbsoluteTime::LocalSource local)
    : m_host(host), m_clock(std::move(steady), std::move(local)), m_projectStrategy(host, m_clock),
      m_machine(m_actions), m_scrubber(host.timeCursor())
{
    connect(&m_tickTimer, &ForceableTimer::timeout, this, [this] {
        if (m_current)
            m_current->tick();
    });
    TovikStateMachine& modes = m_host.stateMachine();
    connect(modes.projectSimulationActive(), &QState::exited, this,
            &SimulationController::onProjectSimulationExited);
    connect(modes.sceneEditor(), &QState::exited, this,
            &SimulationController::restoreProjectStrategy);
    // The scene painter keeps the stopped project simulation for the editor a placed scene
    // opens; ended without that (Escape, several scenes placed), it keeps nothing.
    connect(modes.scenePainter(), &QState::exited, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { dropStateKeptForNoEdit(); }, Qt::QueuedConnection);
    });
    connect(modes.timelineElementPainter(), &QState::entered, &m_machine,
            &SimulatorStateMachine::stopAndReset);
    m_host.followCurrentScene(this, [this](int sceneId) {
        onCurrentSceneChanged(sceneId < 0 ? Archive::INVALID_OBJECT : std::uint32_t(sceneId));
    });
    for (int index = 0; index < helperActionCount; ++index) {
        if (!isEditingHelper(index))
            continue;
        if (QAction* action = m_host.helperAction(index))
            connect(action, &QAction::triggered, this,
                    [this, index] { onHelperActionTriggered(index); });
    }
    m_actions.retranslate();
    m_actions.updateIcons();
}

SimulationController::~SimulationController()
{
    m_machine.setScrubber(nullptr);
    m_machine.setTimer(nullptr);
}

void SimulationController::retranslate()
{
    m_actions.retranslate();
    m_clock.retranslate();
}

void SimulationController::updateIcons()
{
    m_actions.updateIcons();
    m_clock.updateIcon();
}

void SimulationController::resetForActivatedProject()
{
    m_clock.reset();
    restoreProjectStrategy();
}

void SimulationController::resetForDeactivatedProject()
{
    m_clock.reset();
    m_savedProjectState.reset();
    m_projectPlaybacksReleased = false;
}

void SimulationController::playProjectIfStopped()
{
    if (m_current == &m_projectStrategy && m_machine.isStopped())
        m_machine.start();
}

void SimulationController::attach(SimulatorStrategy* strategy)
{
    m_current = strategy;
    m_machine.setStrategy(strategy);
}

void SimulationController::onCurrentSceneChanged(std::uint32_t sceneId)
{
    // The editor announces its scene before the mode machine leaves the project simulation:
    // the project's state is kept here (unless its exit already kept it), so that the edit's
    // own simulation is not the one kept.
    if (m_current == &m_projectStrategy && (!m_machine.isStopped() || !m_savedProjectState))
        leaveProjectSimulation();
    m_machine.detach();
    m_current = nullptr;
    dropSceneStrategy();

    const auto scene = findCommitted<Scene>(sceneId);
    if (!scene)
        return;
    switch (scene->type()) {
    case Scene::Static:
        m_sceneStrategy = std::make_unique<StaticSimulatorStrategy>(m_host);
        attach(m_sceneStrategy.get());
        m_machine.start();
        break;
    case Scene::Dynamic:
        m_sceneStrategy = std::make_unique<TimelineSimulatorStrategy>(m_host, scene->content(), 0);
        attach(m_sceneStrategy.get());
        m_machine.start();
        break;
    case Scene::Timeline: {
        m_sceneStrategy = std::make_unique<TimelineSimulatorStrategy>(
            m_host, scene->content(), TimelineSimulatorStrategy::ownFade);
        attach(m_sceneStrategy.get());
        m_machine.setControls(&m_timelineControls);
        m_machine.setTimer(&m_tickTimer);
        m_machine.setScrubber(&m_scrubber);
        const auto timeline = findCommitted<Timeline>(scene->content());
        if (timeline && timeline->getElementCount() > 0)
            m_machine.start();
        break;
    }
    default:
        break;
    }
}

void SimulationController::dropSceneStrategy()
{
    if (const auto* timeline = dynamic_cast<TimelineSimulatorStrategy*>(m_sceneStrategy.get()))
        m_projectPlaybacksReleased = m_projectPlaybacksReleased || timeline->releasedPlaybacks();
    m_sceneStrategy.reset();
}

void SimulationController::onHelperActionTriggered(int index)
{
    if (isEditingHelper(index))
        m_machine.stopAndReset();
}

void SimulationController::onProjectSimulationExited()
{
    if (m_current != &m_projectStrategy)
        return;
    leaveProjectSimulation();
    // The kept state (and the editor's note that the simulation stopped) is for the return from
    // a scene edit. Once the machine has settled, a simulation left for no scene edit (the user
    // ended it, or another painter took over) keeps nothing, so that a later editor neither
    // says it stopped nor starts it again when left.
    QMetaObject::invokeMethod(
        this, [this] { dropStateKeptForNoEdit(); }, Qt::QueuedConnection);
}

void SimulationController::dropStateKeptForNoEdit()
{
    if (m_current != &m_projectStrategy || !m_savedProjectState)
        return;
    const TovikStateMachine& modes = m_host.stateMachine();
    if (modes.scenePainter()->active() || modes.sceneEditor()->active())
        return;
    m_savedProjectState.reset();
    setEditorTip(QString());
}

void SimulationController::leaveProjectSimulation()
{
    m_savedProjectState = m_machine.snapshot();
    const bool wasRunning = !m_machine.isStopped();
    m_machine.stop(false);
    if (wasRunning)
        setEditorTip(QCoreApplication::translate(
            "SimulationController", "The project simulation is stopped while you edit a scene. "
                                    "It continues when you leave the editor."));
}

void SimulationController::setEditorTip(const QString& text)
{
    if (SceneEditorState* editing = m_host.stateMachine().sceneEditor())
        if (TovikStateText* texts = editing->stateText())
            texts->setTipText(text);
}

void SimulationController::restoreProjectStrategy()
{
    if (m_current == &m_projectStrategy)
        return;
    m_machine.detach();
    dropSceneStrategy();
    setEditorTip(QString());
    attach(&m_projectStrategy);
    m_machine.setControls(&m_projectControls);
    if (m_savedProjectState) {
        // What the tags and the schedule had playing is gone after a timeline simulation: the
        // project simulation then comes back as started, at the engine time it had.
        if (m_projectPlaybacksReleased &&
            m_savedProjectState->state != SimulatorStateMachine::Stopped)
            m_projectStrategy.resetOnNextRestore();
        m_machine.restore(*m_savedProjectState);
        m_savedProjectState.reset();
    }
    m_projectPlaybacksReleased = false;
    m_projectStrategy.tick();
}
