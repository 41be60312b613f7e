#include "appengine/simulation/scene_state_monitor_link.h"

#include "appengine/project_simulation_state.h"
#include "appengine/scene_editor_state.h"
#include "appengine/tovik_state_machine.h"

#include "output/scene_state_monitor.h"

namespace SceneStateMonitorLink {

void connect(SceneStateMonitor& monitor, TovikStateMachine& machine)
{
    const auto setMode = [&monitor](int mode) {
        return [&monitor, mode] { monitor.setMode(mode); };
    };
    QObject::connect(machine.projectSimulationActive(), &QState::entered, &monitor,
                     setMode(SceneStateMonitor::ProjectSimulation));
    QObject::connect(machine.projectSimulationActive(), &QState::exited, &monitor,
                     setMode(SceneStateMonitor::Idle));
    QObject::connect(machine.sceneEditor(), &QState::entered, &monitor,
                     setMode(SceneStateMonitor::SceneEditing));
    QObject::connect(machine.sceneEditor(), &QState::exited, &monitor,
                     setMode(SceneStateMonitor::Idle));
}

} // namespace SceneStateMonitorLink
