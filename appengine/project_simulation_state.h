// The running project simulation; its button ends the simulation.
#pragma once

#include "appengine/finishable_state.h"
#include "appengine/tovik_state_text.h"

class ProjectSimulationState : public FinishableState
{
    Q_OBJECT
public:
    ProjectSimulationState(TovikStateStack* stack, const QString& name, QState* parent);

    TovikStateText* stateText() override;
    void retranslate() override;

private:
    TovikStateText m_text;
};
