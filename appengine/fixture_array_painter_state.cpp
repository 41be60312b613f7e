#include "appengine/fixture_array_painter_state.h"

#include "appengine/mode_state_host.h"

FixtureArrayPainterState::FixtureArrayPainterState(TovikStateStack* stack, const QString& name,
                                                   QState* parent, ModeStateHost& host)
    : CommittableState(stack, name, parent), m_host(host)
{
    retranslate();
}

TovikStateText* FixtureArrayPainterState::stateText()
{
    return toolStateText();
}

void FixtureArrayPainterState::retranslate()
{
    commitAction()->setText(tr("Commit"));
    commitAction()->setToolTip(tr("Commit the array"));
    cancelAction()->setText(tr("Cancel"));
    cancelAction()->setToolTip(tr("Discard the array"));
}
