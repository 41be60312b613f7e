#include "appengine/simulation/timeline_simulation_controls.h"

#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"

#include <QAction>

void TimelineSimulationControls::connectActions(SimulatorActions& actions,
                                                SimulatorStateMachine& machine)
{
    using M = SimulatorStateMachine;
    QObject::connect(actions.action(SimulatorActions::Play), &QAction::triggered, &machine,
                     &M::play);
    QObject::connect(actions.action(SimulatorActions::Pause), &QAction::triggered, &machine,
                     &M::pause);
    QObject::connect(actions.action(SimulatorActions::Backward), &QAction::triggered, &machine,
                     &M::jumpBack);
    QObject::connect(actions.action(SimulatorActions::Forward), &QAction::triggered, &machine,
                     &M::jumpForward);
    QObject::connect(actions.action(SimulatorActions::Stop), &QAction::triggered, &machine,
                     &M::stopAndReset);
}

void TimelineSimulationControls::showActions(SimulatorActions& actions)
{
    actions.setVisible(SimulatorActions::Backward, true);
    actions.setVisible(SimulatorActions::Forward, true);
    actions.setVisible(SimulatorActions::Stop, true);
}

void TimelineSimulationControls::updateActions(SimulatorActions& actions, std::uint8_t state)
{
    showPlayOrPause(actions, state);
    const bool started = state != SimulatorStateMachine::Stopped;
    actions.setEnabled(SimulatorActions::Backward, started);
    actions.setEnabled(SimulatorActions::Forward, started);
    actions.setEnabled(SimulatorActions::Stop, started);
}
