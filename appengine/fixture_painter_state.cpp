#include "appengine/fixture_painter_state.h"

#include "appengine/fixture_painter_selection_filter.h"
#include "appengine/mode_state_host.h"
#include "appengine/tovik_state_change_event.h"

#include <QStateMachine>

FixturePainterState::FixturePainterState(TovikStateStack* stack, const QString& name,
                                         QState* parent, ModeStateHost& host)
    : FinishableState(stack, name, parent), m_host(host)
{
    connect(finishAction(), &QAction::triggered, this, [this] {
        // A machine that is not running would drop the event.
        QStateMachine* stateMachine = machine();
        if (stateMachine && stateMachine->isRunning())
            stateMachine->postEvent(new ExitPainterEvent);
    });
    retranslate();
}

TovikStateText* FixturePainterState::stateText()
{
    return toolStateText();
}

void FixturePainterState::retranslate()
{
    finishAction()->setText(tr("Finish"));
    finishAction()->setToolTip(tr("Exit painter mode"));
}

void FixturePainterState::onStateEntered()
{
    m_host.setSelectionFilter(std::make_unique<FixturePainterSelectionFilter>());
}

void FixturePainterState::onStateExited()
{
    m_host.takeSelectionFilter();
}
