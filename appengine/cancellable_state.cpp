#include "appengine/cancellable_state.h"

CancellableState::CancellableState(TovikStateStack* stack, const QString& name, QState* parent)
    : TovikState(stack, name, parent), m_cancelAction(new QAction(this))
{
    addAction(m_cancelAction);
}
