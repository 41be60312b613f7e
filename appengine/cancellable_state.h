// A mode state with one tool-bar button, the cancel action; the concrete state decides what
// cancelling does.
#pragma once

#include "appengine/tovik_state.h"

class CancellableState : public TovikState
{
public:
    CancellableState(TovikStateStack* stack, const QString& name, QState* parent);

    QAction* cancelAction() const { return m_cancelAction; }
    void retranslate() override = 0;

private:
    QAction* m_cancelAction;
};
