// Painting one freeform space vertex by vertex; cancel discards it and returns to the space
// painter.
#pragma once

#include "appengine/cancellable_state.h"
#include "appengine/tovik_state_text.h"

class FreeformSpacePainterState : public CancellableState
{
    Q_OBJECT
public:
    FreeformSpacePainterState(TovikStateStack* stack, const QString& name, QState* parent);

    TovikStateText* stateText() override;
    void retranslate() override;

private:
    TovikStateText m_text;
};
