#include "appengine/committable_state.h"

CommittableState::CommittableState(TovikStateStack* stack, const QString& name, QState* parent)
    : TovikState(stack, name, parent), m_commitAction(new QAction(this)),
      m_cancelAction(new QAction(this))
{
    addAction(m_commitAction);
    addAction(m_cancelAction);
    connect(m_commitAction, &QAction::triggered, this, &CommittableState::committed);
    connect(m_cancelAction, &QAction::triggered, this, &CommittableState::cancelled);
}
