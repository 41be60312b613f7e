#include "appengine/finishable_state.h"

FinishableState::FinishableState(TovikStateStack* stack, const QString& name, QState* parent)
    : TovikState(stack, name, parent), m_finishAction(new QAction(this))
{
    m_finishAction->setObjectName(QStringLiteral("finishAction"));
    addAction(m_finishAction);
}
