#include "appengine/move_fixtures_state.h"

#include "appengine/mode_state_host.h"

MoveFixturesState::MoveFixturesState(TovikStateStack* stack, const QString& name, QState* parent,
                                     ModeStateHost& host)
    : TovikState(stack, name, parent), m_host(host)
{
}

TovikStateText* MoveFixturesState::stateText()
{
    return toolStateText();
}

void MoveFixturesState::retranslate() {}
