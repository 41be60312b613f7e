#include "appengine/fixture_order_state.h"

#include "appengine/mode_state_host.h"

FixtureOrderState::FixtureOrderState(TovikStateStack* stack, const QString& name, QState* parent,
                                     ModeStateHost& host)
    : CommittableState(stack, name, parent), m_host(host)
{
    retranslate();
}

TovikStateText* FixtureOrderState::stateText()
{
    return toolStateText();
}

void FixtureOrderState::retranslate()
{
    commitAction()->setText(tr("Commit"));
    commitAction()->setToolTip(tr("Save the effect order changes"));
    cancelAction()->setText(tr("Cancel"));
    cancelAction()->setToolTip(tr("Discard the effect order changes"));
}
