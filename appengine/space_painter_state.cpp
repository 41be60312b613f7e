#include "appengine/space_painter_state.h"

#include "appengine/mode_state_host.h"
#include "appengine/single_array_selection_filter.h"
#include "appengine/tovik_state_change_event.h"

#include <QStateMachine>

SpacePainterState::SpacePainterState(TovikStateStack* stack, const QString& name, QState* parent,
                                     ModeStateHost& host)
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

TovikStateText* SpacePainterState::stateText()
{
    return &m_text;
}

void SpacePainterState::retranslate()
{
    m_text.setTitleText(tr("Painting spaces..."));
    m_text.setTipText(tr("Click to start a freeform space. Click and drag to create a rectangular "
                         "space. Press Escape to finish."));
    finishAction()->setText(tr("Finish"));
    finishAction()->setToolTip(tr("Exit painter mode"));
}

void SpacePainterState::onStateEntered()
{
    m_host.setSelectionFilter(std::make_unique<SingleArraySelectionFilter>(45));
}

void SpacePainterState::onStateExited()
{
    m_host.takeSelectionFilter();
}
