// The array tool's mode: commit and cancel go to the array creation tool's undo framework, which
// keeps the array or discards it.
#pragma once

#include "appengine/committable_state.h"

class ModeStateHost;

class FixtureArrayPainterState : public CommittableState
{
    Q_OBJECT
public:
    FixtureArrayPainterState(TovikStateStack* stack, const QString& name, QState* parent,
                             ModeStateHost& host);

    TovikStateText* stateText() override;
    void retranslate() override;
    ModeStateHost& host() const { return m_host; }

private:
    ModeStateHost& m_host;
};
