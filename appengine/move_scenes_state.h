// Moving scenes on the canvas; no buttons.
#pragma once

#include "appengine/tovik_state.h"
#include "appengine/tovik_state_text.h"

class MoveScenesState : public TovikState
{
    Q_OBJECT
public:
    MoveScenesState(TovikStateStack* stack, const QString& name, QState* parent);

    TovikStateText* stateText() override;
    void retranslate() override;

private:
    TovikStateText m_text;
};
