// SimulatorControls: how one kind of simulation wires the five actions to the state machine
// and keeps their visibility and enabled state in step with its state.
#pragma once

#include <cstdint>

class SimulatorActions;
class SimulatorStateMachine;

class SimulatorControls
{
public:
    virtual ~SimulatorControls();

    virtual void connectActions(SimulatorActions& actions, SimulatorStateMachine& machine) = 0;
    virtual void showActions(SimulatorActions& actions) = 0;
    virtual void updateActions(SimulatorActions& actions, std::uint8_t state) = 0;

protected:
    // Pause visible and enabled while Playing, else Play.
    static void showPlayOrPause(SimulatorActions& actions, std::uint8_t state);
};
