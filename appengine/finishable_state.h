// A mode state with one tool-bar button, the finish action (object name "finishAction"); the
// concrete state decides what finishing does.
#pragma once

#include "appengine/tovik_state.h"

class FinishableState : public TovikState
{
public:
    FinishableState(TovikStateStack* stack, const QString& name, QState* parent);

    QAction* finishAction() const { return m_finishAction; }
    void retranslate() override = 0;

private:
    QAction* m_finishAction;
};
