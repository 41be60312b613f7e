#include "appengine/timeline_element_painter_state.h"

#include "appengine/tovik_state_change_event.h"

#include <QStateMachine>

TimelineElementPainterState::TimelineElementPainterState(TovikStateStack* stack,
                                                         const QString& name, QState* parent)
    : FinishableState(stack, name, parent)
{
    connect(finishAction(), &QAction::triggered, this, [this] {
        // A machine that is not running would drop the event.
        QStateMachine* stateMachine = machine();
        if (stateMachine && stateMachine->isRunning())
            stateMachine->postEvent(new DeactivateTimelineElementPainterEvent);
    });
    retranslate();
}

TovikStateText* TimelineElementPainterState::stateText()
{
    return &m_text;
}

void TimelineElementPainterState::retranslate()
{
    m_text.setTitleText(tr("Painting timeline elements..."));
    m_text.setTipText(tr("Click and drag to create a timeline elements. Press Escape to finish."));
    finishAction()->setText(tr("Finish"));
    finishAction()->setToolTip(QString());
}
