// Painting timeline elements in the scene editor; finish returns to the scene edit.
#pragma once

#include "appengine/finishable_state.h"
#include "appengine/tovik_state_text.h"

class TimelineElementPainterState : public FinishableState
{
    Q_OBJECT
public:
    TimelineElementPainterState(TovikStateStack* stack, const QString& name, QState* parent);

    TovikStateText* stateText() override;
    void retranslate() override;

private:
    TovikStateText m_text;
};
