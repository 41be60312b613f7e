// Moving fixtures on the canvas; it shows the fixture painter's texts and has no buttons.
#pragma once

#include "appengine/tovik_state.h"

class ModeStateHost;

class MoveFixturesState : public TovikState
{
public:
    MoveFixturesState(TovikStateStack* stack, const QString& name, QState* parent,
                      ModeStateHost& host);

    TovikStateText* stateText() override;
    void retranslate() override;
    ModeStateHost& host() const { return m_host; }

private:
    ModeStateHost& m_host;
};
