// A mode state with a commit and a cancel button that only signal: the component running the
// mode (array tool, fixture-order, pixel-grid or scene editor) handles them.
#pragma once

#include "appengine/tovik_state.h"

class CommittableState : public TovikState
{
    Q_OBJECT
public:
    CommittableState(TovikStateStack* stack, const QString& name, QState* parent);

    QAction* commitAction() const { return m_commitAction; }
    QAction* cancelAction() const { return m_cancelAction; }
    void retranslate() override = 0;

signals:
    void committed();
    void cancelled();

private:
    QAction* m_commitAction;
    QAction* m_cancelAction;
};
