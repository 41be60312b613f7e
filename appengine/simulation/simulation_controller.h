// SimulationController: owns the project simulation's clock, the five simulation actions, the
// controls, the state machine and the strategies, and switches between the project, static and
// timeline simulations as the user-interface modes and the scene editor change. One per
// application, built by the engine. Main thread only.
#pragma once

#include "appengine/simulation/forceable_timer.h"
#include "appengine/simulation/project_simulation_controls.h"
#include "appengine/simulation/project_simulator_strategy.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"
#include "appengine/simulation/time_scrubber.h"
#include "appengine/simulation/timeline_simulation_controls.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

class SimulationHost;
class SimulatorStrategy;

class SimulationController : public QObject
{
public:
    // Empty clock sources: the system clocks.
    explicit SimulationController(SimulationHost& host,
                                  SimulatedAbsoluteTime::SteadySource steady = {},
                                  SimulatedAbsoluteTime::LocalSource local = {});
    ~SimulationController() override;

    void retranslate();
    void updateIcons();
    // Clock to now at rate 1, then the project simulation, Stopped.
    void resetForActivatedProject();
    // Clock to now at rate 1; the state kept for the scene editor is dropped.
    void resetForDeactivatedProject();
    void playProjectIfStopped();

    // The scene editor's current scene changed (-1 or another invalid id: none).
    void onCurrentSceneChanged(std::uint32_t sceneId);
    // A helper of the helper launcher opened (by its index); editing helpers stop the
    // simulation.
    void onHelperActionTriggered(int index);
    // Back to the project simulation, restoring the state kept when it was left.
    void restoreProjectStrategy();

    SimulatorActions& actions() { return m_actions; }
    SimulatedAbsoluteTime& clock() { return m_clock; }
    SimulatorStateMachine& stateMachine() { return m_machine; }
    SimulatorStrategy* currentStrategy() const { return m_current; }
    ProjectSimulatorStrategy& projectStrategy() { return m_projectStrategy; }
    ForceableTimer& tickTimer() { return m_tickTimer; }
    const std::optional<SimulatorStateMachine::Snapshot>& savedProjectState() const
    {
        return m_savedProjectState;
    }

private:
    void onProjectSimulationExited();
    // Drops the kept project state and the editor's note unless the scene painter or the scene
    // editor is active.
    void dropStateKeptForNoEdit();
    // Keeps the project simulation's state for the return from the scene editor and stops it,
    // telling the user on the editor's tool bar when it was running.
    void leaveProjectSimulation();
    void setEditorTip(const QString& text);
    void attach(SimulatorStrategy* strategy);
    // Destroys the scene strategy, noting whether it released what the project simulation had
    // playing.
    void dropSceneStrategy();

    SimulationHost& m_host;
    SimulatorActions m_actions;
    SimulatedAbsoluteTime m_clock;
    SimulatorStrategy* m_current = nullptr;
    std::unique_ptr<SimulatorStrategy> m_sceneStrategy;
    ProjectSimulatorStrategy m_projectStrategy;
    ProjectSimulationControls m_projectControls;
    TimelineSimulationControls m_timelineControls;
    SimulatorStateMachine m_machine;
    ForceableTimer m_tickTimer;
    TimeScrubber m_scrubber;
    std::optional<SimulatorStateMachine::Snapshot> m_savedProjectState;
    // A scene simulation released every playback since the project simulation was left.
    bool m_projectPlaybacksReleased = false;
};
