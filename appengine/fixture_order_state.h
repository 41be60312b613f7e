// The fixture-order editor's mode: commit and cancel go to the editor, which then closes the mode.
#pragma once

#include "appengine/committable_state.h"

class ModeStateHost;

class FixtureOrderState : public CommittableState
{
    Q_OBJECT
public:
    FixtureOrderState(TovikStateStack* stack, const QString& name, QState* parent,
                      ModeStateHost& host);

    TovikStateText* stateText() override;
    void retranslate() override;
    ModeStateHost& host() const { return m_host; }

private:
    ModeStateHost& m_host;
};
