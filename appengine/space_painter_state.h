// The space painter's mode: its finish button leaves the painter; while it is active only spaces
// are selected exclusively.
#pragma once

#include "appengine/finishable_state.h"
#include "appengine/tovik_state_text.h"

class ModeStateHost;

class SpacePainterState : public FinishableState
{
    Q_OBJECT
public:
    SpacePainterState(TovikStateStack* stack, const QString& name, QState* parent,
                      ModeStateHost& host);

    TovikStateText* stateText() override;
    void retranslate() override;
    ModeStateHost& host() const { return m_host; }

protected:
    void onStateEntered() override;
    void onStateExited() override;

private:
    ModeStateHost& m_host;
    TovikStateText m_text;
};
