// The controls of the project simulation: Play/Pause, Forward and Stop; Backward is not
// offered.
#pragma once

#include "appengine/simulation/simulator_controls.h"

class ProjectSimulationControls : public SimulatorControls
{
public:
    void connectActions(SimulatorActions& actions, SimulatorStateMachine& machine) override;
    void showActions(SimulatorActions& actions) override;
    void updateActions(SimulatorActions& actions, std::uint8_t state) override;
};
