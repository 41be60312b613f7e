// The controls of a timeline simulation: all five actions, Backward, Forward and Stop usable
// once it has started.
#pragma once

#include "appengine/simulation/simulator_controls.h"

class TimelineSimulationControls : public SimulatorControls
{
public:
    void connectActions(SimulatorActions& actions, SimulatorStateMachine& machine) override;
    void showActions(SimulatorActions& actions) override;
    void updateActions(SimulatorActions& actions, std::uint8_t state) override;
};
