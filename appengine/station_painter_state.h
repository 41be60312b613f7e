// The station painter's mode: its finish button leaves the painter; while it is active only
// controllers, remote devices and stations are selected exclusively.
#pragma once

#include "appengine/finishable_state.h"

class ModeStateHost;

class StationPainterState : public FinishableState
{
    Q_OBJECT
public:
    StationPainterState(TovikStateStack* stack, const QString& name, QState* parent,
                        ModeStateHost& host);

    TovikStateText* stateText() override;
    void retranslate() override;
    ModeStateHost& host() const { return m_host; }

protected:
    void onStateEntered() override;
    void onStateExited() override;

private:
    ModeStateHost& m_host;
};
