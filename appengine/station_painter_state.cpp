#include "appengine/station_painter_state.h"

#include "appengine/mode_state_host.h"
#include "appengine/station_painter_selection_filter.h"
#include "appengine/tovik_state_change_event.h"

#include <QStateMachine>

StationPainterState::StationPainterState(TovikStateStack* stack, const QString& name,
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

TovikStateText* StationPainterState::stateText()
{
    return toolStateText();
}

void StationPainterState::retranslate()
{
    finishAction()->setText(tr("Finish"));
    finishAction()->setToolTip(QString());
}

void StationPainterState::onStateEntered()
{
    m_host.setSelectionFilter(std::make_unique<StationPainterSelectionFilter>());
}

void StationPainterState::onStateExited()
{
    m_host.takeSelectionFilter();
}
