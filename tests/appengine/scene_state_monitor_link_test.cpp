// The scene state monitor's mode follows the project simulation and scene editor modes.
#include "recording_mode_state_host.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/project_simulation_state.h"
#include "appengine/simulation/scene_state_monitor_link.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "output/scene_state_monitor.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneStateMonitorLinkTest, ModeFollowsTheUserInterfaceModes)
{
    RecordingModeStateHost host;
    TovikStateMachine machine(host);
    SceneStateMonitor monitor([](std::int32_t) { return SpaceState(); });
    SceneStateMonitorLink::connect(monitor, machine);
    machine.start();
    flushQueuedCalls(&machine);
    machine.openProject();
    flushQueuedCalls(&machine);

    const auto post = [&machine](QEvent* event) {
        machine.postEvent(event);
        flushQueuedCalls(&machine);
    };
    post(new ActivateProjectSimulationEvent);
    EXPECT_EQ(monitor.mode(), SceneStateMonitor::ProjectSimulation);
    post(new ActivateSceneEditorEvent);
    EXPECT_EQ(monitor.mode(), SceneStateMonitor::SceneEditing);
    // Back in arranging, the simulation region comes back to the state it was left in.
    post(new DeactivateSceneEditorEvent);
    EXPECT_EQ(monitor.mode(), machine.projectSimulationActive()->active()
                                  ? SceneStateMonitor::ProjectSimulation
                                  : SceneStateMonitor::Idle);
    post(new DeactivateProjectSimulationEvent);
    EXPECT_EQ(monitor.mode(), SceneStateMonitor::Idle);
    post(new ActivateSceneEditorEvent);
    EXPECT_EQ(monitor.mode(), SceneStateMonitor::SceneEditing);
    post(new DeactivateSceneEditorEvent);
    EXPECT_EQ(monitor.mode(), SceneStateMonitor::Idle);
}

} // namespace
