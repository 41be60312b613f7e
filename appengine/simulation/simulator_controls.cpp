#include "appengine/simulation/simulator_controls.h"

#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"

SimulatorControls::~SimulatorControls() = default;

void SimulatorControls::showPlayOrPause(SimulatorActions& actions, std::uint8_t state)
{
    const int shown =
        state == SimulatorStateMachine::Playing ? SimulatorActions::Pause : SimulatorActions::Play;
    actions.setVisible(shown, true);
    actions.setEnabled(shown, true);
}
