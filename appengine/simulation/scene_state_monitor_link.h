// Lets the scene state monitor follow the user-interface modes: project simulation while
// "ProjectSimulationActive" is active, scene editing while "SceneEditor" is, idle otherwise.
#pragma once

class SceneStateMonitor;
class TovikStateMachine;

namespace SceneStateMonitorLink {

void connect(SceneStateMonitor& monitor, TovikStateMachine& machine);

} // namespace SceneStateMonitorLink
